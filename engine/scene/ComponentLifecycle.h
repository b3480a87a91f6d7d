#pragma once
// Runs the components' lifecycle hooks: Awake and OnEnable as they become active, Start before
// their first Update, the per-frame passes over the enabled components, OnDisable as they stop.
#include <cstddef>
#include <vector>

namespace Kestrum::Engine {

class Component;
class GameObject;
class RoutineScheduler;

class ComponentLifecycle {
public:
    explicit ComponentLifecycle(RoutineScheduler& routines) : _routines(routines) {}
    ComponentLifecycle(const ComponentLifecycle&) = delete;
    ComponentLifecycle& operator=(const ComponentLifecycle&) = delete;

    void OnComponentAttached(Component& c);
    /// Wakes and enables (or disables) the components of `object` after its active state changed.
    void OnActiveChanged(GameObject& object);
    void OnComponentEnabledChanged(Component& c);
    /// Takes `c` out of the passes and calls OnDisable.
    void DeactivateComponent(Component& c);

    void RunFixedUpdate();
    void RunStartsAndUpdate();
    void RunLateUpdate();
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);

    std::size_t UpdateListSize() const { return _updateList.size(); }

private:
    void ActivateComponent(Component& c);
    /// Drops the holes of `list`, keeping the order, and renumbers each component's `slot` in it.
    static void CompactList(std::vector<Component*>& list, int Component::*slot);
    /// Compacts a list whose holes outnumber its entries, unless a pass over it is running: a
    /// replay that switches thousands of objects off and on within one frame keeps it small.
    void CompactIfMostlyHoles();

    RoutineScheduler& _routines;
    std::vector<Component*> _updateList;  // null where removed, compacted after each pass
    std::size_t _updateListHoles = 0;
    int _iterating = 0;
    std::vector<Component*> _startQueue;
    std::size_t _startQueueHoles = 0;
};

}  // namespace Kestrum::Engine
