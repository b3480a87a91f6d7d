#pragma once
// Component bases for the few single scene objects. The first component of a class becomes
// `Instance`; a later one destroys its whole object. A persistent singleton lives until the
// process ends; a scene singleton lives and dies with its scene.
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace Kestrum::Infrastructure::Services {

template <class T>
class PersistentSingleton : public Engine::Component {
public:
    static T* Instance() { return _instance.Get(); }

    void Awake() override {
        if (_instance && _instance.Get() != static_cast<T*>(this)) {
            Engine::Destroy(&gameObject());
            return;
        }
        _instance = Engine::Ref<T>(static_cast<T*>(this));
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
        if (_instance && _instance.Get() != static_cast<T*>(this)) {
            Engine::Destroy(&gameObject());
            return;
        }
        _instance = Engine::Ref<T>(static_cast<T*>(this));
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
