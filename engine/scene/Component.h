#pragma once
// Behaviour attached to a GameObject. The engine calls the lifecycle hooks:
//   Awake      once, when the object is first active in the hierarchy
//   OnEnable   each time the component becomes enabled and its object active in the hierarchy
//   Start      once, before the first Update after it was enabled
//   FixedUpdate / Update / LateUpdate   every fixed step / frame while enabled and active
//   OnDisable  when it stops being enabled-and-active (also before destruction)
//   OnDestroy  once, when destroyed (only when Awake ran)
// Routines started by a component stop when its object is deactivated or it is destroyed.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    /// Copies a component's settings; the copy belongs to no object until added.
    Component(const Component& other) : Object(other), _enabled(other._enabled) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    /// Starts a routine hosted by this component; it runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Lifecycle hooks, called by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions do nothing and tell the engine so: a component that does not override one
    // leaves that pass after its first call, and the pass visits only the components that work.
    virtual void Update() { _idleHooks |= IdleUpdate; }
    virtual void LateUpdate() { _idleHooks |= IdleLateUpdate; }
    virtual void FixedUpdate() { _idleHooks |= IdleFixedUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

    /// Hands `references` each field that refers to another object, component or transform;
    /// Instantiate uses it to point references inside a copied tree at the copies. Derived
    /// components visit their base's references first.
    virtual void VisitReferences(class ReferenceVisitor& /*references*/) {}

private:
    friend class GameObject;
    friend class ComponentLifecycle;
    friend class DestroyQueue;
    friend class ObjectCloner;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran without a matching OnDisable
    bool _destroyPending = false;
    bool _destroyed = false;
    enum : std::uint8_t { IdleFixedUpdate = 1, IdleUpdate = 2, IdleLateUpdate = 4 };
    std::uint8_t _idleHooks = 0;  // the per-frame hooks this component's class leaves to the base
    // Index in each of the lifecycle's lists of enabled components (all, fixed, update, late).
    std::array<int, 4> _passSlots = {-1, -1, -1, -1};
    int _startSlot = -1;  // index in the world's queue of components waiting for Start
    std::unique_ptr<Component> (*_cloner)(const Component&) = nullptr;
};

}  // namespace Kestrum::Engine

#include "engine/scene/GameObject.h"

namespace Kestrum::Engine {
template <class T>
T* Component::GetComponent() const {
    return _gameObject->template GetComponent<T>();
}
}  // namespace Kestrum::Engine

#include "engine/scene/ReferenceVisitor.h"
