#pragma once
// Component bases for the few single scene objects. The first component of a class becomes
// `Instance`; a later one destroys its whole object. A persistent singleton lives until the
// process ends; a scene singleton lives and dies with its scene.
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace Kestrum::Infrastructure::Services {

/// Makes `self` the instance when there is none yet; otherwise destroys the object of `self` and
/// returns false.
template <class T>
bool ClaimSingletonInstance(Engine::Ref<T>& instance, T* self) {
    if (instance && instance.Get() != self) {
        Engine::Destroy(&self->gameObject());
        return false;
    }
    instance = Engine::Ref<T>(self);
    return true;
}

template <class T>
class PersistentSingleton : public Engine::Component {
public:
    static T* Instance() { return _instance.Get(); }

    void Awake() override {
        if (!ClaimSingletonInstance(_instance, static_cast<T*>(this))) return;
        Engine::DontDestroyOnLoad(gameObject());
        OnSingletonAwake();
    }

protected:
    /// Runs once on the instance that was kept.
    virtual void OnSingletonAwake() {}

private:
    static inline Engine::Ref<T> _instance;
};

template <class T>
class SceneSingleton : public Engine::Component {
public:
    static T* Instance() { return _instance.Get(); }

    void Awake() override {
        if (!ClaimSingletonInstance(_instance, static_cast<T*>(this))) return;
        OnSingletonAwake();
    }

    void OnDestroy() override {
        if (_instance.Get() == static_cast<T*>(this)) _instance = nullptr;
        OnSingletonDestroy();
    }

protected:
    virtual void OnSingletonAwake() {}
    virtual void OnSingletonDestroy() {}

private:
    static inline Engine::Ref<T> _instance;
};

}  // namespace Kestrum::Infrastructure::Services
