/*
 * Holds destruction back until ProcessDestroys runs. The Destroy overloads only set a pending flag
 * and queue a handle, so the target keeps working meanwhile. Teardown then stops routines,
 * disables, calls OnDestroy and lets the owning list free the memory. Hooks may queue or destroy
 * more during this, so queues are emptied in batches and targets are held by handle.
 */
#include "engine/scene/DestroyQueue.h"

#include <algorithm>
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentLifecycle.h"
#include "engine/scene/GuardedHook.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Scene.h"

namespace Kestrum::Engine {

void DestroyQueue::Destroy(GameObject* object) {
    if (!object || object->_destroyPending) return;
    // Descendants are flagged too, so a later Destroy on one of them returns early instead of
    // queueing it again.
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o._destroyPending = true;
        for (auto& c : o._children) mark(*c);
    };
    mark(*object);
    _destroyObjects.push_back(object);
}

void DestroyQueue::Destroy(Component* component) {
    if (!component || component->_destroyPending) return;
    component->_destroyPending = true;
    _destroyComponents.push_back(component);
}

// The recursion ends because each child leaves its parent's list: with children A and B, B goes
// first, then A, then this object's own components.
void DestroyQueue::DestroyTree(GameObject& object) {
    Ref<GameObject> guard(&object);
    // Disable first (OnDisable for everything that is enabled), then OnDestroy, children first.
    if (object._activeInHierarchy) {
        object._activeInHierarchy = false;
        _lifecycle.OnActiveChanged(object);
    }
    while (!object._children.empty()) DestroyTree(*object._children.back());
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        _routines.StopRoutinesOf(&c);
        if (c._enabledCalled) _lifecycle.DeactivateComponent(c);
        // Only a component that has awoken gets OnDestroy; the flag is set before the call so a
        // nested teardown can't repeat it.
        if (c._awoken && !c._destroyed) {
            c._destroyed = true;
            GuardedHook(c, "OnDestroy", [&] { c.OnDestroy(); });
        }
        c._destroyed = true;
        c.MarkDestroyed();
    }
    if (!guard) return;
    object.MarkDestroyed();
    // Release from the owner: the parent's children or the scene's roots.
    if (Transform* parent = object._transform._parent) {
        GameObject& p = parent->gameObject();
        std::erase(parent->_children, &object._transform);
        auto it = std::find_if(p._children.begin(), p._children.end(), [&](auto& c) { return c.get() == &object; });
        if (it != p._children.end()) {
            // Ownership moves to a local, so the object is freed after the list is consistent
            // again.
            auto owned = std::move(*it);
            p._children.erase(it);
        }
    } else if (object._scene) {
        auto owned = object._scene->ReleaseRoot(&object);
    }
}

void DestroyQueue::ProcessDestroys() {
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        // Taken out as a batch, since hooks may push to the member queue during the loop.
        auto components = std::move(_destroyComponents);
        _destroyComponents.clear();
        for (const Ref<Component>& ref : components) {
            Component* c = ref.Get();  // it may have gone with its object already
            if (!c) continue;
            GameObject& owner = *c->_gameObject;
            _routines.StopRoutinesOf(c);
            if (c->_enabledCalled) _lifecycle.DeactivateComponent(*c);
            if (c->_awoken && !c->_destroyed) {
                c->_destroyed = true;
                GuardedHook(*c, "OnDestroy", [&] { c->OnDestroy(); });
            }
            auto it =
                std::find_if(owner._components.begin(), owner._components.end(), [c](auto& p) { return p.get() == c; });
            if (it != owner._components.end()) owner._components.erase(it);
        }
        // Moved out only now, so objects queued by the component hooks above still go in this
        // round.
        auto objects = std::move(_destroyObjects);
        _destroyObjects.clear();
        for (auto& ref : objects)
            if (ref) DestroyTree(*ref);
    }
}

}  // namespace Kestrum::Engine
