#pragma once
// A base for components that keep a list of their enabled instances of one type, with O(1) adding and
// removal (thousands of bricks switch on and off). A copy starts out of the list.
#include <cstddef>
#include <vector>

namespace Kestrum::Engine {

template <class T>
class EnabledList {
protected:
    EnabledList() = default;
    EnabledList(const EnabledList&) {}
    EnabledList& operator=(const EnabledList&) { return *this; }
    ~EnabledList() = default;

    /// The enabled instances, in no particular order.
    static const std::vector<T*>& enabledInstances() { return _enabled; }

    /// Adds this instance to the list unless it is in already.
    void AddToEnabled() {
        if (_slot >= 0) return;
        _slot = static_cast<int>(_enabled.size());
        _enabled.push_back(static_cast<T*>(this));
    }

    /// Takes this instance out of the list, if it is in.
    void RemoveFromEnabled() {
        if (_slot < 0) return;
        // Swap with the last one: removal stays O(1).
        auto index = static_cast<std::size_t>(_slot);
        if (index < _enabled.size() && _enabled[index] == static_cast<T*>(this)) {
            _enabled[index] = _enabled.back();
            _enabled[index]->_slot = _slot;
            _enabled.pop_back();
        }
        _slot = -1;
    }

private:
    int _slot = -1;
    static inline std::vector<T*> _enabled;
};

}  // namespace Kestrum::Engine
