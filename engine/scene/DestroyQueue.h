#pragma once
// Destruction deferred to the end of the frame: Destroy marks and queues, ProcessDestroys tears
// the queued objects and components down (OnDisable, then OnDestroy, children first).
#include <vector>

#include "engine/scene/Object.h"

namespace Kestrum::Engine {

class Component;
class ComponentLifecycle;
class GameObject;
class RoutineScheduler;

class DestroyQueue {
public:
    DestroyQueue(ComponentLifecycle& lifecycle, RoutineScheduler& routines)
        : _lifecycle(lifecycle), _routines(routines) {}
    DestroyQueue(const DestroyQueue&) = delete;
    DestroyQueue& operator=(const DestroyQueue&) = delete;

    /// Marks `object` and its subtree and queues it for the end of the frame.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    /// Destroys `object` and its subtree at once and releases it from its parent or scene.
    void DestroyTree(GameObject& object);
    /// Destroys what was queued, and what their callbacks queue in turn.
    void ProcessDestroys();

private:
    ComponentLifecycle& _lifecycle;
    RoutineScheduler& _routines;
    // Handles: a scene unloaded before the frame's end frees what it held, queued or not.
    std::vector<Ref<GameObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
};

}  // namespace Kestrum::Engine
