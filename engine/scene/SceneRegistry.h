#pragma once
// The scenes: the builders registered by name, the loaded scenes with the one of objects kept
// across loads, and the loads that run over the next frames.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Scene.h"

namespace Kestrum::Engine {

class DestroyQueue;

/// Progress of an asynchronous scene load.
class AsyncOperation {
public:
    bool isDone() const { return _done; }
    float progress() const { return _done ? 1.0f : 0.9f * static_cast<float>(_framesWaited) / 2.0f; }

private:
    friend class SceneRegistry;
    bool _done = false;
    int _framesWaited = 0;
    std::string _sceneName;
};

/// A scene builder creates the scene's objects; it runs with the new scene active.
using SceneBuilder = std::function<void(Scene&)>;

class SceneRegistry {
public:
    explicit SceneRegistry(DestroyQueue& destroys);
    SceneRegistry(const SceneRegistry&) = delete;
    SceneRegistry& operator=(const SceneRegistry&) = delete;

    void RegisterScene(const std::string& name, SceneBuilder builder) { _builders[name] = std::move(builder); }
    bool HasScene(const std::string& name) const { return _builders.count(name) > 0; }
    /// The registered scene names, sorted.
    std::vector<std::string> SceneNames() const;
    /// Replaces every loaded scene with `name` at once (objects kept across loads stay).
    bool LoadScene(const std::string& name);
    /// Loads `name` over the next frames; when done it replaces the loaded scenes.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    void ProcessPendingLoads();

    Scene* GetActiveScene() const { return _activeScene; }
    /// The loaded scenes, without the scene of objects kept across loads.
    std::vector<Scene*> GetLoadedScenes() const;
    Scene& persistentScene() { return *_persistent; }
    /// Every scene, the persistent one first.
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return _scenes; }
    /// Keeps a root object (or the root of its tree) alive across scene loads.
    void DontDestroyOnLoad(GameObject& object);
    /// First active object with that name in any scene.
    GameObject* Find(std::string_view name) const;

    /// Destroys the objects of every scene, the persistent one last.
    void UnloadAll();
    /// Drops the (unloaded) scenes.
    void Clear() { _scenes.clear(); }

    Event<const std::string&> SceneLoadedEvent;
    Event<const std::string&> ActiveSceneChangedEvent;
    Event<const std::string&> SceneUnloadedEvent;

private:
    void UnloadScene(Scene& scene);
    Scene* CreateScene(const std::string& name);
    void BuildScene(const std::string& name, bool unloadOthers);

    DestroyQueue& _destroys;
    std::map<std::string, SceneBuilder> _builders;
    std::vector<std::unique_ptr<Scene>> _scenes;  // [0] is the persistent scene
    Scene* _persistent = nullptr;
    Scene* _activeScene = nullptr;
    int _nextSceneHandle = 1;
    std::vector<std::shared_ptr<AsyncOperation>> _pendingLoads;
};

}  // namespace Kestrum::Engine
