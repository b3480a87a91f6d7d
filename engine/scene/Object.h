#pragma once
// Lifetime tokens and handles. Scene objects and components are owned by their scene and
// object; everyone else keeps a Ref, which reads as null once the target has been destroyed.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace Kestrum::Engine {

/// Shared between an object and the handles to it; `alive` turns false when it is destroyed.
struct LifeToken {
    bool alive = true;
};

/// Base of everything that lives in a scene (GameObject, Component).
class Object {
public:
    Object() : _life(std::make_shared<LifeToken>()), _instanceId(NextInstanceId()) {}
    Object(const Object&) : Object() {}  // a copy is a new object with a life of its own
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { _life->alive = false; }

    const std::shared_ptr<LifeToken>& Life() const { return _life; }
    bool IsAlive() const { return _life->alive; }
    /// Unique per object for the whole run.
    std::int64_t GetInstanceID() const { return _instanceId; }

protected:
    void MarkDestroyed() { _life->alive = false; }

private:
    static std::int64_t NextInstanceId();
    std::shared_ptr<LifeToken> _life;
    std::int64_t _instanceId;
};

/// Non-owning handle that compares equal to null once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}              // NOLINT: implicit, like a pointer
    Ref(T* target) : _target(target) {  // NOLINT: implicit, like a pointer
        if constexpr (std::is_base_of_v<Object, T>) {
            if (target) _life = target->Life();
        } else {
            if (target) {
                auto* object = dynamic_cast<const Object*>(target);
                if (object) _life = object->Life();
            }
        }
    }
    /// For interfaces that do not derive from Object: the token of the object that implements it.
    Ref(T* target, std::shared_ptr<LifeToken> life) : _target(target), _life(std::move(life)) {}

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _target(other.Get()), _life(other.Life()) {}  // NOLINT: implicit upcast

    T* Get() const { return (_life && _life->alive) ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }  // NOLINT: reads as a pointer
    const std::shared_ptr<LifeToken>& Life() const { return _life; }

    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* _target = nullptr;
    std::shared_ptr<LifeToken> _life;
};

/// Handle from a plain pointer (null stays null).
template <class T>
Ref<T> MakeRef(T* target) {
    return Ref<T>(target);
}

}  // namespace Kestrum::Engine
