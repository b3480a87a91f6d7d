#pragma once
// Multicast event. Subscribers may be added or removed while the event is raised:
// one added during a raise is first called on the next raise, one removed is not called again.
// A handler may even destroy the event's owner (a button whose click unloads its scene): the
// raise then stops after that handler.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Kestrum::Engine {

/// Identifies one subscription; 0 is never used.
using SubscriptionId = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    /// A copy has the same subscribers; it is not being raised.
    Event(const Event& other) : _handlers(other._handlers), _nextId(other._nextId) { Compact(); }
    Event& operator=(const Event& other) {
        if (this != &other) {
            _handlers = other._handlers;
            _nextId = other._nextId;
            Compact();
        }
        return *this;
    }
    ~Event() {
        if (_destroyedWhileRaising) *_destroyedWhileRaising = true;
    }

    /// Adds a handler and answers the id that removes it.
    SubscriptionId Subscribe(Handler handler) {
        SubscriptionId id = ++_nextId;
        _handlers.push_back({id, std::move(handler)});
        return id;
    }

    /// Adds a handler tagged with an owner; Unsubscribe(owner) removes every handler of that owner.
    SubscriptionId Subscribe(const void* owner, Handler handler) {
        SubscriptionId id = Subscribe(std::move(handler));
        _handlers.back().owner = owner;
        return id;
    }

    void Unsubscribe(SubscriptionId id) {
        for (auto& h : _handlers)
            if (h.id == id) h.removed = true;
        Compact();
    }

    void Unsubscribe(const void* owner) {
        if (owner == nullptr) return;
        for (auto& h : _handlers)
            if (h.owner == owner) h.removed = true;
        Compact();
    }

    void Clear() {
        for (auto& h : _handlers) h.removed = true;
        Compact();
    }

    bool HasSubscribers() const {
        for (auto& h : _handlers)
            if (!h.removed) return true;
        return false;
    }

    std::size_t SubscriberCount() const {
        std::size_t n = 0;
        for (auto& h : _handlers) n += h.removed ? 0 : 1;
        return n;
    }

    /// Calls every handler present when the raise began, in subscription order.
    void Raise(Args... args) {
        bool destroyed = false;
        bool* outer = _destroyedWhileRaising;  // a raise from inside a handler nests
        _destroyedWhileRaising = &destroyed;
        ++_raising;
        const std::size_t count = _handlers.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (_handlers[i].removed) continue;
            Handler handler = _handlers[i].handler;  // the vector may grow while it runs
            handler(args...);
            if (destroyed) {  // `this` is gone: touch nothing of it
                if (outer) *outer = true;
                return;
            }
        }
        _destroyedWhileRaising = outer;
        --_raising;
        Compact();
    }

    void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
        const void* owner = nullptr;
        bool removed = false;
    };

    void Compact() {
        if (_raising > 0) return;
        std::erase_if(_handlers, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> _handlers;
    SubscriptionId _nextId = 0;
    int _raising = 0;
    bool* _destroyedWhileRaising = nullptr;
};

}  // namespace Kestrum::Engine
