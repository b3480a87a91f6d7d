/*
 * Creates, replaces and searches scenes, and carries objects across loads in one persistent scene.
 * Immediate and deferred loads both end in BuildScene, which empties and drops the other scenes,
 * activates a new one, and then runs its registered builder. Deferred loads wait in _pendingLoads
 * until ProcessPendingLoads has counted enough calls.
 */
#include "engine/scene/SceneRegistry.h"

#include "engine/core/Log.h"
#include "engine/scene/DestroyQueue.h"

namespace Kestrum::Engine {

SceneRegistry::SceneRegistry(DestroyQueue& destroys) : _destroys(destroys) {
    // Must be created first: UnloadAll walks the list backwards so that this scene is emptied
    // last.
    _scenes.push_back(std::make_unique<Scene>("DontDestroyOnLoad", 0));
    _persistent = _scenes.back().get();
    _activeScene = CreateScene("Untitled");
}

void SceneRegistry::UnloadAll() {
    for (auto it = _scenes.rbegin(); it != _scenes.rend(); ++it) UnloadScene(**it);
}

Scene* SceneRegistry::CreateScene(const std::string& name) {
    _scenes.push_back(std::make_unique<Scene>(name, _nextSceneHandle++));
    return _scenes.back().get();
}

std::vector<Scene*> SceneRegistry::GetLoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : _scenes)
        if (s.get() != _persistent) out.push_back(s.get());
    return out;
}

// Reads the last root afresh on each pass, so the loop relies on DestroyTree taking that root out
// of the scene.
void SceneRegistry::UnloadScene(Scene& scene) {
    while (!scene._roots.empty()) _destroys.DestroyTree(*scene._roots.back());
    scene._loaded = false;
}

void SceneRegistry::BuildScene(const std::string& name, bool unloadOthers) {
    if (unloadOthers) {
        for (auto* s : GetLoadedScenes()) {
            UnloadScene(*s);
            SceneUnloadedEvent.Raise(s->name());
        }
        // The emptied scenes are freed only after the unload events, so _activeScene still points
        // at an existing scene while handlers run; it is replaced straight after.
        std::erase_if(_scenes, [this](auto& s) { return s.get() != _persistent; });
    }
    _activeScene = CreateScene(name);
    ActiveSceneChangedEvent.Raise(name);
    auto it = _builders.find(name);
    if (it != _builders.end()) it->second(*_activeScene);
    SceneLoadedEvent.Raise(name);
}

std::vector<std::string> SceneRegistry::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& entry : _builders) names.push_back(entry.first);
    return names;
}

bool SceneRegistry::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("[SceneManager] Scene {0} is not registered", name);
        return false;
    }
    BuildScene(name, true);
    return true;
}

std::shared_ptr<AsyncOperation> SceneRegistry::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->_sceneName = name;
    if (!HasScene(name)) {
        Log::Error("[SceneManager] Scene {0} is not registered", name);
        // An unknown name is never queued; being done at once keeps a caller that polls isDone()
        // from waiting forever.
        op->_done = true;
        return op;
    }
    _pendingLoads.push_back(op);
    return op;
}

void SceneRegistry::ProcessPendingLoads() {
    if (_pendingLoads.empty()) return;
    // Taking the list out first lets callbacks in BuildScene queue new loads without disturbing
    // this loop.
    auto pending = std::move(_pendingLoads);
    _pendingLoads.clear();
    for (auto& op : pending) {
        // One frame of "loading", then the scene replaces the loaded ones.
        if (++op->_framesWaited < 2) {
            // The first call raises the count to 1 (progress 0.45) and requeues; the second
            // reaches 2 and builds.
            _pendingLoads.push_back(op);
            continue;
        }
        BuildScene(op->_sceneName, true);
        op->_done = true;
    }
}

void SceneRegistry::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object.transform().root().gameObject();
    if (root->_scene == _persistent || root->_scene == nullptr) return;
    auto owned = root->_scene->ReleaseRoot(root);
    if (owned) _persistent->AdoptRoot(std::move(owned));
}

GameObject* SceneRegistry::Find(std::string_view name) const {
    // Depth first, parent before children; an inactive object hides its whole subtree.
    std::function<GameObject*(GameObject&)> search = [&](GameObject& o) -> GameObject* {
        if (!o.activeInHierarchy()) return nullptr;
        if (o.name() == name) return &o;
        for (auto& c : o._children)
            if (auto* f = search(*c)) return f;
        return nullptr;
    };
    for (auto& s : _scenes)
        for (auto& r : s->_roots)
            if (auto* f = search(*r)) return f;
    return nullptr;
}

}  // namespace Kestrum::Engine
