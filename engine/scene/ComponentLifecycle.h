#pragma once
// Runs the components' lifecycle hooks: Awake and OnEnable as they become active, Start before
// their first Update, the per-frame passes over the enabled components, OnDisable as they stop.
#include <array>
#include <cstddef>
#include <cstdint>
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

    /// Enabled components the frame's passes know of.
    std::size_t UpdateListSize() const { return _passes[AllEnabled].items.size(); }

private:
    /// The lists of enabled components: every one (for the broadcasts), and for each per-frame
    /// hook those that may override it. Null where removed; compacted when no pass runs over them.
    enum Pass : std::size_t { AllEnabled, FixedPass, UpdatePass, LatePass, PassCount };
    struct PassList {
        std::vector<Component*> items;
        std::size_t holes = 0;
    };

    void ActivateComponent(Component& c);
    void Add(Pass pass, Component& c);
    void Remove(Pass pass, Component& c);
    /// Calls `hook` on each started component of `pass`; one that turns out to leave the hook to
    /// the base (its `idleBit` set by the call) is taken out of the pass.
    template <class Hook>
    void RunPass(Pass pass, std::uint8_t idleBit, const char* name, Hook hook);
    /// Calls `hook` on every enabled component.
    template <class Hook>
    void Broadcast(const char* name, Hook hook);
    /// Drops the holes of a pass list or of the start queue, keeping the order, and renumbers each
    /// component's slot in it.
    void CompactPass(Pass pass);
    void CompactStartQueue();
    /// Compacts lists whose holes outnumber their entries, unless a pass over them is running: a
    /// replay that switches thousands of objects off and on within one frame keeps them small.
    void CompactIfMostlyHoles();

    RoutineScheduler& _routines;
    std::array<PassList, PassCount> _passes;
    int _iterating = 0;
    std::vector<Component*> _startQueue;
    std::size_t _startQueueHoles = 0;
};

}  // namespace Kestrum::Engine
