/*
 * Copies an object tree in two passes: CloneTree builds objects and components and records each
 * original with its copy, then the references are redirected through that map. The work happens
 * under an inactive holder, and the copy is switched on only after it is complete, placed and the
 * holder is gone.
 */
#include "engine/scene/ObjectCloner.h"

#include "engine/core/Log.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/DestroyQueue.h"
#include "engine/scene/GameObject.h"

namespace Kestrum::Engine {

GameObject* ObjectCloner::CloneTree(const GameObject& original, Transform* parent, CloneMap& map,
                                    std::vector<Component*>& copies) {
    GameObject* copy = GameObject::Create(original._name, parent, parent ? original._activeSelf : false);
    if (!copy) return nullptr;
    map.Add(&original, copy);
    copy->_tag = original._tag;
    copy->_layer = original._layer;
    copy->_transform._localPosition = original._transform._localPosition;
    copy->_transform._localRotation = original._transform._localRotation;
    copy->_transform._localScale = original._transform._localScale;
    // The local pose was written straight to the fields, so cached world values must be dropped by
    // hand.
    copy->_transform.MarkDirty();
    for (auto& c : original._components) {
        if (c->_destroyed) continue;
        if (!c->_cloner) {
            Log::Warning("[Instantiate] A component of {0} can't be copied", original._name);
            continue;
        }
        auto cloned = c->_cloner(*c);
        Component* raw = cloned.get();
        // Passed on so that the copy can itself be instantiated later.
        raw->_cloner = c->_cloner;
        map.Add(c.get(), raw);
        copies.push_back(raw);
        // Attached while the copy's root is inactive, so Awake waits until the whole tree is there.
        raw->_gameObject = copy;
        copy->_components.push_back(std::move(cloned));
    }
    for (auto& child : original._children) CloneTree(*child, &copy->_transform, map, copies);
    return copy;
}

GameObject* ObjectCloner::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    CloneMap map;
    std::vector<Component*> copies;
    // Build the copy inactive under a holder, then move it into place.
    GameObject* holder = GameObject::Create("__instantiate", nullptr, false);
    GameObject* copy = CloneTree(original, &holder->_transform, map, copies);
    // Switched off directly, so that moving it under an active parent below doesn't wake it yet.
    copy->_activeSelf = false;
    copy->SetName(original._name + "(Clone)");
    // Runs after the whole tree exists, because a component may refer to a child that was copied
    // later.
    for (Component* copied : copies) copied->VisitReferences(map);
    glm::vec3 worldPos = original._transform.position();
    glm::quat worldRot = original._transform.rotation();
    if (parent) {
        copy->Reparent(&parent->gameObject(), false);
        if (worldPositionStays) {
            copy->_transform.SetRotation(worldRot);
            copy->_transform.SetPosition(worldPos);
        }
    } else {
        copy->Reparent(nullptr, false);
        // A live original passes on its world pose; a detached template keeps its local one.
        if (original._scene) copy->_transform.SetPositionAndRotation(worldPos, worldRot);
    }
    _destroys.DestroyTree(*holder);
    // Activation comes last. For an original that is switched off this changes nothing, and the
    // copy stays inactive.
    copy->SetActive(original._activeSelf);
    return copy;
}

}  // namespace Kestrum::Engine
