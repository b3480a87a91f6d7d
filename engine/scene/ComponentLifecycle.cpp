#include "engine/scene/ComponentLifecycle.h"

#include "engine/scene/Component.h"
#include "engine/scene/GuardedHook.h"
#include "engine/scene/RoutineScheduler.h"

namespace Kestrum::Engine {

void ComponentLifecycle::OnComponentAttached(Component& c) {
    if (!c._gameObject->activeInHierarchy()) return;
    c._awoken = true;
    GuardedHook(c, "Awake", [&] { c.Awake(); });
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
            _routines.StopRoutinesOf(&c);
            if (c._enabledCalled) DeactivateComponent(c);
        }
    }
}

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
    c._updateSlot = static_cast<int>(_updateList.size());
    _updateList.push_back(&c);
    if (!c._started) {
        c._startSlot = static_cast<int>(_startQueue.size());
        _startQueue.push_back(&c);
    }
    GuardedHook(c, "OnEnable", [&] { c.OnEnable(); });
}

void ComponentLifecycle::DeactivateComponent(Component& c) {
    c._enabledCalled = false;
    if (c._updateSlot >= 0 && c._updateSlot < static_cast<int>(_updateList.size()) &&
        _updateList[static_cast<std::size_t>(c._updateSlot)] == &c) {
        _updateList[static_cast<std::size_t>(c._updateSlot)] = nullptr;
        ++_updateListHoles;
    }
    c._updateSlot = -1;
    // Its queue entry, found by index: deactivating thousands of objects stays linear.
    if (c._startSlot >= 0 && c._startSlot < static_cast<int>(_startQueue.size()) &&
        _startQueue[static_cast<std::size_t>(c._startSlot)] == &c) {
        _startQueue[static_cast<std::size_t>(c._startSlot)] = nullptr;
        ++_startQueueHoles;
    }
    c._startSlot = -1;
    GuardedHook(c, "OnDisable", [&] { c.OnDisable(); });
}

void ComponentLifecycle::CompactList(std::vector<Component*>& list, int Component::*slot) {
    std::size_t w = 0;
    for (std::size_t r = 0; r < list.size(); ++r) {
        if (!list[r]) continue;
        list[w] = list[r];
        list[w]->*slot = static_cast<int>(w);
        ++w;
    }
    list.resize(w);
}

void ComponentLifecycle::CompactIfMostlyHoles() {
    constexpr std::size_t SmallList = 256;
    if (_iterating == 0 && _updateListHoles > SmallList && _updateListHoles * 2 > _updateList.size()) {
        CompactList(_updateList, &Component::_updateSlot);
        _updateListHoles = 0;
    }
    // The start queue is taken whole before its Starts run, so it may be compacted at any time.
    if (_startQueueHoles > SmallList && _startQueueHoles * 2 > _startQueue.size()) {
        CompactList(_startQueue, &Component::_startSlot);
        _startQueueHoles = 0;
    }
}

void ComponentLifecycle::RunFixedUpdate() {
    ++_iterating;
    const std::size_t n = _updateList.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = _updateList[i]; c && c->_started) GuardedHook(*c, "FixedUpdate", [&] { c->FixedUpdate(); });
    --_iterating;
}

void ComponentLifecycle::RunStartsAndUpdate() {
    // Start runs before the first Update; a Start may enable further components.
    while (!_startQueue.empty()) {
        auto queue = std::move(_startQueue);
        _startQueue.clear();
        _startQueueHoles = 0;
        for (Component* c : queue)
            if (c) c->_startSlot = -1;
        for (Component* c : queue) {
            if (!c || c->_started || !c->isActiveAndEnabled()) continue;
            c->_started = true;
            GuardedHook(*c, "Start", [&] { c->Start(); });
        }
    }
    ++_iterating;
    const std::size_t n = _updateList.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = _updateList[i]; c && c->_started) GuardedHook(*c, "Update", [&] { c->Update(); });
    --_iterating;
}

void ComponentLifecycle::RunLateUpdate() {
    ++_iterating;
    const std::size_t n = _updateList.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = _updateList[i]; c && c->_started) GuardedHook(*c, "LateUpdate", [&] { c->LateUpdate(); });
    --_iterating;
    if (_iterating == 0) {
        CompactList(_updateList, &Component::_updateSlot);
        _updateListHoles = 0;
    }
}

void ComponentLifecycle::BroadcastPause(bool paused) {
    ++_iterating;
    for (std::size_t i = 0; i < _updateList.size(); ++i)
        if (Component* c = _updateList[i])
            GuardedHook(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    --_iterating;
}

void ComponentLifecycle::BroadcastFocus(bool focused) {
    ++_iterating;
    for (std::size_t i = 0; i < _updateList.size(); ++i)
        if (Component* c = _updateList[i])
            GuardedHook(*c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
    --_iterating;
}

}  // namespace Kestrum::Engine
