#pragma once
// The running game world: loaded scenes, the components to update, routines, deferred
// destruction, templates and scene loading. One per process, made by the Engine.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/scene/Scene.h"

namespace Kestrum::Engine {

class CloneMap;

/// Progress of an asynchronous scene load.
class AsyncOperation {
public:
    bool isDone() const { return _done; }
    float progress() const { return _done ? 1.0f : 0.9f * static_cast<float>(_framesWaited) / 2.0f; }

private:
    friend class World;
    bool _done = false;
    int _framesWaited = 0;
    std::string _sceneName;
};

/// A scene builder creates the scene's objects; it runs with the new scene active.
using SceneBuilder = std::function<void(Scene&)>;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The current world (null before the engine made one).
    static World* Instance() { return _instance; }

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return _builders.count(name) > 0; }
    /// The registered scene names, sorted.
    std::vector<std::string> SceneNames() const;
    /// Replaces every loaded scene with `name` at once (objects kept across loads stay).
    bool LoadScene(const std::string& name);
    /// Loads `name` over the next frames; when done it replaces the loaded scenes.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    Scene* GetActiveScene() const { return _activeScene; }
    /// The loaded scenes, without the scene of objects kept across loads.
    std::vector<Scene*> GetLoadedScenes() const;
    /// The scene holding objects that survive scene loads.
    Scene& persistentScene() { return *_persistent; }
    /// Keeps a root object (or the root of its tree) alive across scene loads.
    void DontDestroyOnLoad(GameObject& object);
    /// Raised after a scene was loaded (name).
    Event<const std::string&> SceneLoadedEvent;
    /// Raised when a newly made scene becomes the active one, before its builder runs (name).
    Event<const std::string&> ActiveSceneChangedEvent;
    /// Raised after a scene's objects were destroyed by a load that replaced it (name).
    Event<const std::string&> SceneUnloadedEvent;

    /// Every component of type T in all scenes, the persistent one included.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& s : _scenes)
            for (auto* c : s->template FindComponents<T>(includeInactive)) out.push_back(c);
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    /// First active object with that name in any scene.
    GameObject* Find(std::string_view name) const;

    // Destruction: deferred to the end of the frame.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    /// Destroys at once; for scene unloads and tools.
    void DestroyImmediate(GameObject* object);

    // Copies.
    /// Copies a live object and its subtree (components with their settings) under `parent`.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);

    // Frame stages, called by the engine in its frame order.
    void ProcessPendingLoads();
    void RunFixedUpdate();
    void RunStartsAndUpdate();
    void ResumeRoutines();
    void RunLateUpdate();
    void ProcessDestroys();
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);

    // Routines.
    std::shared_ptr<RoutineState> StartRoutine(Component* host, Routine routine);
    void StopRoutine(const std::shared_ptr<RoutineState>& state);
    void StopRoutinesOf(const Component* host);
    std::size_t RunningRoutineCount() const;

    // Component lifecycle (called by GameObject).
    void OnComponentAttached(Component& c);
    void OnActiveChanged(GameObject& object);
    void OnComponentEnabledChanged(Component& c);

    std::size_t UpdateListSize() const { return _updateList.size(); }

private:
    friend class GameObject;
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void DestroyTree(GameObject& object);
    void UnloadScene(Scene& scene);
    Scene* CreateScene(const std::string& name);
    void BuildScene(const std::string& name, bool unloadOthers);
    /// Drops the holes of `list`, keeping the order, and renumbers each component's `slot` in it.
    static void CompactList(std::vector<Component*>& list, int Component::*slot);
    /// Compacts a list whose holes outnumber its entries, unless a pass over it is running: a
    /// replay that switches thousands of objects off and on within one frame keeps it small.
    void CompactIfMostlyHoles();
    void ResumeOne(const std::shared_ptr<RoutineState>& state);
    bool IsReady(RoutineState& state) const;
    GameObject* CloneTree(const GameObject& original, Transform* parent, CloneMap& map,
                          std::vector<std::pair<const Component*, Component*>>& copies);

    static inline World* _instance = nullptr;

    std::map<std::string, SceneBuilder> _builders;
    std::vector<std::unique_ptr<Scene>> _scenes;  // [0] is the persistent scene
    Scene* _persistent = nullptr;
    Scene* _activeScene = nullptr;
    int _nextSceneHandle = 1;
    std::vector<std::shared_ptr<AsyncOperation>> _pendingLoads;

    std::vector<Component*> _updateList;  // null where removed, compacted after each pass
    std::size_t _updateListHoles = 0;
    int _iterating = 0;
    std::vector<Component*> _startQueue;
    std::size_t _startQueueHoles = 0;
    // Handles: a scene unloaded before the frame's end frees what it held, queued or not.
    std::vector<Ref<GameObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;

    std::vector<std::shared_ptr<RoutineState>> _routines;
};

/// Shorthands in the style of component engines.
void Destroy(GameObject* object);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject& object);
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);

}  // namespace Kestrum::Engine
