/*
 * Moves components through their hooks with four lists indexed by slot and a queue for Start.
 * Attaching a component, switching its object or switching the component itself leads to
 * ActivateComponent or DeactivateComponent, which edit the lists and then call the hook. Removal
 * leaves a null hole, so indices stay valid while a pass runs. Each frame RunStartsAndUpdate
 * empties the queue before the Update pass, and RunLateUpdate closes the holes in the lists.
 */
#include "engine/scene/ComponentLifecycle.h"

#include "engine/scene/Component.h"
#include "engine/scene/GuardedHook.h"
#include "engine/scene/RoutineScheduler.h"

namespace Kestrum::Engine {

void ComponentLifecycle::OnComponentAttached(Component& c) {
    if (!c._gameObject->activeInHierarchy()) return;
    // Set before the call so that Awake cannot run twice, even when the hook itself changes the
    // object's state.
    c._awoken = true;
    GuardedHook(c, "Awake", [&] { c.Awake(); });
    // Awake may have disabled or destroyed the component or switched its object off, so all three
    // are tested again.
    if (c._enabled && !c._destroyed && c._gameObject->activeInHierarchy()) ActivateComponent(c);
}

void ComponentLifecycle::OnActiveChanged(GameObject& object) {
    // Index loop: callbacks may add components to this object.
    if (object.activeInHierarchy()) {
        for (std::size_t i = 0; i < object._components.size(); ++i) {
            Component& c = *object._components[i];
            if (c._destroyed) continue;
            if (!c._awoken) {
                c._awoken = true;
                GuardedHook(c, "Awake", [&] { c.Awake(); });
            }
            if (c._enabled && object.activeInHierarchy() && !c._enabledCalled) ActivateComponent(c);
        }
    } else {
        for (std::size_t i = 0; i < object._components.size(); ++i) {
            Component& c = *object._components[i];
            // Routines stop for disabled components too, since those may have started some.
            _routines.StopRoutinesOf(&c);
            if (c._enabledCalled) DeactivateComponent(c);
        }
    }
}

// Before Awake a change only sets the flag, which is read when the component wakes. After that,
// `_enabledCalled` keeps OnEnable and OnDisable alternating.
void ComponentLifecycle::OnComponentEnabledChanged(Component& c) {
    if (!c._gameObject->activeInHierarchy() || !c._awoken || c._destroyed) return;
    if (c._enabled && !c._enabledCalled)
        ActivateComponent(c);
    else if (!c._enabled && c._enabledCalled)
        DeactivateComponent(c);
}

void ComponentLifecycle::ActivateComponent(Component& c) {
    CompactIfMostlyHoles();
    c._enabledCalled = true;
    Add(AllEnabled, c);
    // A hook found idle once stays idle: it is the class's, not the moment's.
    if (!(c._idleHooks & Component::IdleFixedUpdate)) Add(FixedPass, c);
    if (!(c._idleHooks & Component::IdleUpdate)) Add(UpdatePass, c);
    if (!(c._idleHooks & Component::IdleLateUpdate)) Add(LatePass, c);
    if (!c._started) {
        c._startSlot = static_cast<int>(_startQueue.size());
        _startQueue.push_back(&c);
    }
    GuardedHook(c, "OnEnable", [&] { c.OnEnable(); });
}

// The component leaves the lists before OnDisable runs, so a hook that enables it again gets fresh
// slots that nothing here clears afterwards.
void ComponentLifecycle::DeactivateComponent(Component& c) {
    c._enabledCalled = false;
    for (std::size_t pass = 0; pass < PassCount; ++pass) Remove(static_cast<Pass>(pass), c);
    // Its queue entry, found by index: deactivating thousands of objects stays linear.
    if (c._startSlot >= 0 && c._startSlot < static_cast<int>(_startQueue.size()) &&
        _startQueue[static_cast<std::size_t>(c._startSlot)] == &c) {
        _startQueue[static_cast<std::size_t>(c._startSlot)] = nullptr;
        ++_startQueueHoles;
    }
    c._startSlot = -1;
    GuardedHook(c, "OnDisable", [&] { c.OnDisable(); });
}

void ComponentLifecycle::Add(Pass pass, Component& c) {
    PassList& list = _passes[pass];
    c._passSlots[pass] = static_cast<int>(list.items.size());
    list.items.push_back(&c);
}

// A slot of -1 means the component is not in this pass; the call then changes nothing, so
// DeactivateComponent can make it for every pass.
void ComponentLifecycle::Remove(Pass pass, Component& c) {
    PassList& list = _passes[pass];
    int& slot = c._passSlots[pass];
    if (slot >= 0 && slot < static_cast<int>(list.items.size()) && list.items[static_cast<std::size_t>(slot)] == &c) {
        list.items[static_cast<std::size_t>(slot)] = nullptr;
        ++list.holes;
    }
    slot = -1;
}

namespace {

/// Drops the holes of `list`, keeping the order, and renumbers each component's `slotOf` in it.
template <class SlotOf>
void CompactList(std::vector<Component*>& list, SlotOf slotOf) {
    // `w` never gets ahead of `r`, so entries move down in place: [A, null, B] becomes [A, B] and
    // B's slot goes from 2 to 1.
    std::size_t w = 0;
    for (std::size_t r = 0; r < list.size(); ++r) {
        Component* c = list[r];
        if (!c) continue;
        list[w] = c;
        slotOf(*c) = static_cast<int>(w);
        ++w;
    }
    list.resize(w);
}

}  // namespace

void ComponentLifecycle::CompactPass(Pass pass) {
    CompactList(_passes[pass].items, [pass](Component& c) -> int& { return c._passSlots[pass]; });
    _passes[pass].holes = 0;
}

void ComponentLifecycle::CompactStartQueue() {
    CompactList(_startQueue, [](Component& c) -> int& { return c._startSlot; });
    _startQueueHoles = 0;
}

void ComponentLifecycle::CompactIfMostlyHoles() {
    // Both limits must be exceeded: 300 holes among 500 entries compact, but 300 among 600 or 200
    // among 250 do not.
    constexpr std::size_t SmallList = 256;
    if (_iterating == 0)
        for (std::size_t pass = 0; pass < PassCount; ++pass) {
            const PassList& list = _passes[pass];
            if (list.holes > SmallList && list.holes * 2 > list.items.size()) CompactPass(static_cast<Pass>(pass));
        }
    // The start queue is taken whole before its Starts run, so it may be compacted at any time.
    if (_startQueueHoles > SmallList && _startQueueHoles * 2 > _startQueue.size()) CompactStartQueue();
}

// An override that calls the base version sets the idle bit too, and so leaves the pass after that
// call.
template <class Hook>
void ComponentLifecycle::RunPass(Pass pass, std::uint8_t idleBit, const char* name, Hook hook) {
    ++_iterating;
    // By index, with the size read first: components enabled by a hook join the next frame's pass.
    const std::size_t n = _passes[pass].items.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = _passes[pass].items[i];
        // A component enabled after this frame's Starts, or not yet started when FixedUpdate runs,
        // is passed over until its Start has run.
        if (!c || !c->_started) continue;
        GuardedHook(*c, name, [&] { hook(*c); });
        // Still in its slot means still alive (destroying takes it out first); then a set idle bit
        // says the base hook ran.
        if (_passes[pass].items[i] == c && (c->_idleHooks & idleBit)) Remove(pass, *c);
    }
    --_iterating;
}

void ComponentLifecycle::RunFixedUpdate() {
    RunPass(FixedPass, Component::IdleFixedUpdate, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
}

void ComponentLifecycle::RunStartsAndUpdate() {
    // Start runs before the first Update; a Start may enable further components.
    while (!_startQueue.empty()) {
        // Taking the queue whole lets a Start add to a new one, which the outer loop then handles.
        auto queue = std::move(_startQueue);
        _startQueue.clear();
        _startQueueHoles = 0;
        for (Component* c : queue)
            if (c) c->_startSlot = -1;
        for (Component* c : queue) {
            // DeactivateComponent can't clear entries of the taken queue, so this test catches a
            // component that an earlier Start disabled. One switched off and on again stands in
            // both queues, and `_started` keeps its Start from running twice.
            if (!c || c->_started || !c->isActiveAndEnabled()) continue;
            c->_started = true;
            GuardedHook(*c, "Start", [&] { c->Start(); });
        }
    }
    // The pass reads its size now, so components enabled by a Start get their first Update in this
    // same frame.
    RunPass(UpdatePass, Component::IdleUpdate, "Update", [](Component& c) { c.Update(); });
}

void ComponentLifecycle::RunLateUpdate() {
    RunPass(LatePass, Component::IdleLateUpdate, "LateUpdate", [](Component& c) { c.LateUpdate(); });
    if (_iterating == 0)
        for (std::size_t pass = 0; pass < PassCount; ++pass)
            if (_passes[pass].holes > 0) CompactPass(static_cast<Pass>(pass));
}

template <class Hook>
void ComponentLifecycle::Broadcast(const char* name, Hook hook) {
    ++_iterating;
    const auto& all = _passes[AllEnabled].items;
    // The size is read on every turn, unlike in RunPass, so a component enabled by a hook is
    // reached too, as is one whose Start has not run.
    for (std::size_t i = 0; i < all.size(); ++i)
        if (Component* c = all[i]) GuardedHook(*c, name, [&] { hook(*c); });
    --_iterating;
}

void ComponentLifecycle::BroadcastPause(bool paused) {
    Broadcast("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

void ComponentLifecycle::BroadcastFocus(bool focused) {
    Broadcast("OnApplicationFocus", [focused](Component& c) { c.OnApplicationFocus(focused); });
}

}  // namespace Kestrum::Engine
