/*
 * Keeps the object tree consistent while objects are created, moved, reordered and switched on or
 * off. Each parent holds two parallel lists, the owning pointers and the plain Transform views,
 * and both must change together and in the same order. Structural changes come first, then the
 * scene pointer, and UpdateActiveInHierarchy last, because it calls out to the World and those
 * callbacks should find the tree in its final shape.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/HierarchyChanges.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace Kestrum::Engine {

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() {
    // Children go first, then components, so that a component's destructor still sees its object.
    _children.clear();
    _components.clear();
}

// The scene pointer stays null, which keeps UpdateActiveInHierarchy from ever turning the object
// on.
std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

GameObject* GameObject::Create(std::string name, Transform* parent, bool active) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    object->_activeSelf = active;
    // The raw pointer is kept because ownership moves into the parent or scene below.
    GameObject* raw = object.get();
    if (parent) {
        GameObject& p = parent->gameObject();
        raw->_transform._parent = parent;
        parent->_children.push_back(&raw->_transform);
        p._children.push_back(std::move(object));
        raw->SetSceneRecursive(p._scene);
        raw->UpdateActiveInHierarchy(p._activeInHierarchy);
    } else {
        World* world = World::Instance();
        Scene* scene = world ? world->GetActiveScene() : nullptr;
        if (!scene) {
            Log::Error("[GameObject] No active scene for {0}", raw->_name);
            // Kept alive by nobody would leak silently; a world always has an active scene.
            return nullptr;
        }
        scene->AdoptRoot(std::move(object));
        raw->UpdateActiveInHierarchy(true);
    }
    return raw;
}

void GameObject::SetLayerRecursively(int layer) {
    _layer = layer;
    for (auto& child : _children) child->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // A root has no parent to hold it back, so it counts as having an active one.
    bool parentActive = _transform._parent ? _transform._parent->gameObject()._activeInHierarchy : true;
    UpdateActiveInHierarchy(parentActive);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    // All three must hold: an object with its own flag on under an inactive parent stays inactive,
    // and so does one outside a scene.
    bool now = parentActive && _activeSelf && _scene != nullptr;
    bool changed = now != _activeInHierarchy;
    // Stored before the notification, so callbacks read the new state; children then get whatever
    // value the callbacks left here.
    _activeInHierarchy = now;
    if (changed && World::Instance()) World::Instance()->OnActiveChanged(*this);
    // A callback may have changed the tree; walk what is there now.
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->UpdateActiveInHierarchy(_activeInHierarchy);
}

void GameObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& child : _children) child->SetSceneRecursive(scene);
}

// This and IsComponentDestroyed live here because the header's templates only have a forward
// declaration of Component.
void GameObject::SetCloner(Component& c, std::unique_ptr<Component> (*cloner)(const Component&)) { c._cloner = cloner; }

bool GameObject::IsComponentDestroyed(const Component& c) { return c._destroyed; }

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    // The reference stays valid after the move below, since the component itself lives on the
    // heap.
    Component& c = *component;
    c._gameObject = this;
    _components.push_back(std::move(component));
    if (World::Instance()) World::Instance()->OnComponentAttached(c);
}

const std::vector<Transform*>& GameObject::SceneRootTransforms() const {
    // A shared empty list gives callers outside a scene something to refer to.
    static const std::vector<Transform*> empty;
    return _scene ? _scene->rootTransforms() : empty;
}

void GameObject::Reparent(GameObject* newParent, bool worldPositionStays) {
    GameObject* oldParent = _transform._parent ? &_transform._parent->gameObject() : nullptr;
    if (newParent == oldParent) return;
    // Climbs from the new parent to its root. With A over B over C, moving A under C visits C, B,
    // then A, and is refused; moving an object under itself stops at the first step.
    for (GameObject* p = newParent; p; p = p->_transform._parent ? &p->_transform._parent->gameObject() : nullptr) {
        if (p == this) {
            Log::Error("[Transform] Can't parent {0} under its own descendant", _name);
            return;
        }
    }
    // Read before unlinking, because the world pose depends on the old chain of parents.
    glm::vec3 worldPos = _transform.position();
    glm::quat worldRot = _transform.rotation();
    glm::vec3 worldScale = _transform.lossyScale();

    std::unique_ptr<GameObject> self;
    if (oldParent) {
        auto it = std::find_if(oldParent->_children.begin(), oldParent->_children.end(),
                               [this](auto& c) { return c.get() == this; });
        // Ownership is lifted out first; erasing the entry while it still owned the object would
        // destroy it.
        self = std::move(*it);
        oldParent->_children.erase(it);
        std::erase(oldParent->_transform._children, &_transform);
    } else if (_scene) {
        self = _scene->ReleaseRoot(this);
    }
    // No owner was found, as with the root of a detached template, so there is nothing to move.
    if (!self) return;

    if (newParent) {
        _transform._parent = &newParent->_transform;
        newParent->_transform._children.push_back(&_transform);
        newParent->_children.push_back(std::move(self));
        SetSceneRecursive(newParent->_scene);
    } else {
        _transform._parent = nullptr;
        // An object that becomes a root stays in its own scene; the active scene is used only when
        // it had none.
        Scene* target = _scene ? _scene : (World::Instance() ? World::Instance()->GetActiveScene() : nullptr);
        SetSceneRecursive(target);
        target->AdoptRoot(std::move(self));
    }
    HierarchyChanges::Note();
    if (worldPositionStays) {
        _transform.SetRotation(worldRot);
        _transform.SetPosition(worldPos);
        glm::vec3 parentScale = newParent ? newParent->_transform.lossyScale() : glm::vec3(1.0f);
        // Turns the world scale back into a local one: 2 under a parent scaled by 4 becomes 0.5.
        // The lower bound avoids dividing by zero.
        _transform.SetLocalScale(worldScale / glm::max(parentScale, glm::vec3(1e-6f)));
    } else {
        // The local values are kept, so the world pose changes with the parent and must be
        // computed again.
        _transform.MarkDirty();
    }
    // The new parent may differ in activity from the old one, so the move itself can enable or
    // disable the subtree.
    UpdateActiveInHierarchy(newParent ? newParent->_activeInHierarchy : true);
}

void GameObject::MoveToSiblingIndex(int index) {
    // Generic over the owning list, so children and scene roots share the same steps.
    auto moveIn = [&](auto& owned, std::vector<Transform*>& views) {
        auto it = std::find_if(owned.begin(), owned.end(), [this](auto& c) { return c.get() == this; });
        if (it == owned.end()) return;
        auto self = std::move(*it);
        owned.erase(it);
        std::erase(views, &_transform);
        // The index counts in the list without this object. In A, B, C, moving A to 2 gives B, C,
        // A; 9 is clamped to 2 as well, and -1 to 0.
        auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(owned.size())));
        owned.insert(owned.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
        views.insert(views.begin() + static_cast<std::ptrdiff_t>(at), &_transform);
        HierarchyChanges::Note();
    };
    if (_transform._parent) {
        GameObject& p = _transform._parent->gameObject();
        moveIn(p._children, p._transform._children);
    } else if (_scene) {
        moveIn(_scene->_roots, _scene->_rootTransforms);
    }
}

}  // namespace Kestrum::Engine
