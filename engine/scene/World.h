#pragma once
// The running game world: one per process, made by the Engine. A facade over the parts that do
// the work: the scenes (SceneRegistry), the components' hooks (ComponentLifecycle), deferred
// destruction (DestroyQueue), copies (ObjectCloner) and routines (RoutineScheduler).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/scene/ComponentLifecycle.h"
#include "engine/scene/DestroyQueue.h"
#include "engine/scene/ObjectCloner.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRegistry.h"

namespace Kestrum::Engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The current world (null before the engine made one).
    static World* Instance() { return _instance; }

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder) {
        _scenes.RegisterScene(name, std::move(builder));
    }
    bool HasScene(const std::string& name) const { return _scenes.HasScene(name); }
    /// The registered scene names, sorted.
    std::vector<std::string> SceneNames() const { return _scenes.SceneNames(); }
    /// Replaces every loaded scene with `name` at once (objects kept across loads stay).
    bool LoadScene(const std::string& name) { return _scenes.LoadScene(name); }
    /// Loads `name` over the next frames; when done it replaces the loaded scenes.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) { return _scenes.LoadSceneAsync(name); }
    Scene* GetActiveScene() const { return _scenes.GetActiveScene(); }
    /// The loaded scenes, without the scene of objects kept across loads.
    std::vector<Scene*> GetLoadedScenes() const { return _scenes.GetLoadedScenes(); }
    /// The scene holding objects that survive scene loads.
    Scene& persistentScene() { return _scenes.persistentScene(); }
    /// Keeps a root object (or the root of its tree) alive across scene loads.
    void DontDestroyOnLoad(GameObject& object) { _scenes.DontDestroyOnLoad(object); }
    /// Raised after a scene was loaded (name).
    Event<const std::string&>& SceneLoadedEvent;
    /// Raised when a newly made scene becomes the active one, before its builder runs (name).
    Event<const std::string&>& ActiveSceneChangedEvent;
    /// Raised after a scene's objects were destroyed by a load that replaced it (name).
    Event<const std::string&>& SceneUnloadedEvent;

    /// Every component of type T in all scenes, the persistent one included.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& s : _scenes.scenes())
            for (auto* c : s->template FindComponents<T>(includeInactive)) out.push_back(c);
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    /// First active object with that name in any scene.
    GameObject* Find(std::string_view name) const { return _scenes.Find(name); }

    // Destruction: deferred to the end of the frame.
    void Destroy(GameObject* object) { _destroys.Destroy(object); }
    void Destroy(Component* component) { _destroys.Destroy(component); }
    /// Destroys at once; for scene unloads and tools.
    void DestroyImmediate(GameObject* object) {
        if (object) _destroys.DestroyTree(*object);
    }

    // Copies.
    /// Copies a live object and its subtree (components with their settings) under `parent`.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false) {
        return _cloner.Instantiate(original, parent, worldPositionStays);
    }

    // Frame stages, called by the engine in its frame order.
    void ProcessPendingLoads() { _scenes.ProcessPendingLoads(); }
    void RunFixedUpdate() { _lifecycle.RunFixedUpdate(); }
    void RunStartsAndUpdate() { _lifecycle.RunStartsAndUpdate(); }
    void ResumeRoutines() { _routines.ResumeAll(); }
    void RunLateUpdate() { _lifecycle.RunLateUpdate(); }
    void ProcessDestroys() { _destroys.ProcessDestroys(); }
    void BroadcastPause(bool paused) { _lifecycle.BroadcastPause(paused); }
    void BroadcastFocus(bool focused) { _lifecycle.BroadcastFocus(focused); }

    // Routines.
    std::shared_ptr<RoutineState> StartRoutine(Component* host, Routine routine) {
        return _routines.Start(host, std::move(routine));
    }
    void StopRoutine(const std::shared_ptr<RoutineState>& state) { _routines.Stop(state); }
    void StopRoutinesOf(const Component* host) { _routines.StopRoutinesOf(host); }
    std::size_t RunningRoutineCount() const { return _routines.RunningCount(); }

    // Component lifecycle (called by GameObject).
    void OnComponentAttached(Component& c) { _lifecycle.OnComponentAttached(c); }
    void OnActiveChanged(GameObject& object) { _lifecycle.OnActiveChanged(object); }
    void OnComponentEnabledChanged(Component& c) { _lifecycle.OnComponentEnabledChanged(c); }

    std::size_t UpdateListSize() const { return _lifecycle.UpdateListSize(); }

private:
    static inline World* _instance = nullptr;

    // In order of construction: each part is handed the parts it calls.
    RoutineScheduler _routines;
    ComponentLifecycle _lifecycle{_routines};
    DestroyQueue _destroys{_lifecycle, _routines};
    ObjectCloner _cloner{_destroys};
    SceneRegistry _scenes{_destroys};
};

/// Shorthands in the style of component engines.
void Destroy(GameObject* object);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject& object);
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);

}  // namespace Kestrum::Engine
