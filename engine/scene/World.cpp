#include "engine/scene/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Component.h"

namespace Kestrum::Engine {

namespace RoutineRuntime {
std::int64_t FrameCount() { return Time::frameCount(); }
double GameTime() { return Time::time(); }
double RealTime() { return Time::realtimeSinceStartup(); }
std::shared_ptr<RoutineState> Start(Component* host, Routine routine) {
    if (!World::Instance()) return nullptr;
    return World::Instance()->StartRoutine(host, std::move(routine));
}
}  // namespace RoutineRuntime

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("[Routine] A routine of {0} failed: {1}", host ? host->name() : std::string("?"), e.what());
    } catch (...) {
        Log::Error("[Routine] A routine of {0} failed", host ? host->name() : std::string("?"));
    }
}

namespace {

/// Runs one lifecycle hook; an exception is logged and the frame goes on.
template <class F>
void Guarded(Component& c, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("[World] {0} of a component on {1} failed: {2}", hook, c.gameObject().name(), e.what());
    } catch (...) {
        Log::Error("[World] {0} of a component on {1} failed", hook, c.gameObject().name());
    }
}

}  // namespace

World::World() {
    _scenes.push_back(std::make_unique<Scene>("DontDestroyOnLoad", 0));
    _persistent = _scenes.back().get();
    _activeScene = CreateScene("Untitled");
    _instance = this;
}

World::~World() {
    // Tear everything down with callbacks while the world is still reachable; the objects kept
    // across scene loads go last, since the scenes' objects may still call them while they go.
    for (auto it = _scenes.rbegin(); it != _scenes.rend(); ++it) UnloadScene(**it);
    _routines.clear();
    _scenes.clear();
    if (_instance == this) _instance = nullptr;
}

Scene* World::CreateScene(const std::string& name) {
    _scenes.push_back(std::make_unique<Scene>(name, _nextSceneHandle++));
    return _scenes.back().get();
}

void World::RegisterScene(const std::string& name, SceneBuilder builder) { _builders[name] = std::move(builder); }

std::vector<Scene*> World::GetLoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : _scenes)
        if (s.get() != _persistent) out.push_back(s.get());
    return out;
}

void World::UnloadScene(Scene& scene) {
    while (!scene._roots.empty()) DestroyTree(*scene._roots.back());
    scene._loaded = false;
}

void World::BuildScene(const std::string& name, bool unloadOthers) {
    if (unloadOthers) {
        for (auto* s : GetLoadedScenes()) {
            UnloadScene(*s);
            SceneUnloadedEvent.Raise(s->name());
        }
        std::erase_if(_scenes, [this](auto& s) { return s.get() != _persistent; });
    }
    _activeScene = CreateScene(name);
    ActiveSceneChangedEvent.Raise(name);
    auto it = _builders.find(name);
    if (it != _builders.end()) it->second(*_activeScene);
    SceneLoadedEvent.Raise(name);
}

std::vector<std::string> World::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& entry : _builders) names.push_back(entry.first);
    return names;
}

bool World::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("[SceneManager] Scene {0} is not registered", name);
        return false;
    }
    BuildScene(name, true);
    return true;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->_sceneName = name;
    if (!HasScene(name)) {
        Log::Error("[SceneManager] Scene {0} is not registered", name);
        op->_done = true;
        return op;
    }
    _pendingLoads.push_back(op);
    return op;
}

void World::ProcessPendingLoads() {
    if (_pendingLoads.empty()) return;
    auto pending = std::move(_pendingLoads);
    _pendingLoads.clear();
    for (auto& op : pending) {
        // One frame of "loading", then the scene replaces the loaded ones.
        if (++op->_framesWaited < 2) {
            _pendingLoads.push_back(op);
            continue;
        }
        BuildScene(op->_sceneName, true);
        op->_done = true;
    }
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object.transform().root().gameObject();
    if (root->_scene == _persistent || root->_scene == nullptr) return;
    auto owned = root->_scene->ReleaseRoot(root);
    if (owned) _persistent->AdoptRoot(std::move(owned));
}

GameObject* World::Find(std::string_view name) const {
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

// ---- lifecycle ----

void World::OnComponentAttached(Component& c) {
    if (!c._gameObject->activeInHierarchy()) return;
    c._awoken = true;
    Guarded(c, "Awake", [&] { c.Awake(); });
    if (c._enabled && !c._destroyed && c._gameObject->activeInHierarchy()) ActivateComponent(c);
}

void World::OnActiveChanged(GameObject& object) {
    // Index loop: callbacks may add components to this object.
    if (object.activeInHierarchy()) {
        for (std::size_t i = 0; i < object._components.size(); ++i) {
            Component& c = *object._components[i];
            if (c._destroyed) continue;
            if (!c._awoken) {
                c._awoken = true;
                Guarded(c, "Awake", [&] { c.Awake(); });
            }
            if (c._enabled && object.activeInHierarchy() && !c._enabledCalled) ActivateComponent(c);
        }
    } else {
        for (std::size_t i = 0; i < object._components.size(); ++i) {
            Component& c = *object._components[i];
            StopRoutinesOf(&c);
            if (c._enabledCalled) DeactivateComponent(c);
        }
    }
}

void World::OnComponentEnabledChanged(Component& c) {
    if (!c._gameObject->activeInHierarchy() || !c._awoken || c._destroyed) return;
    if (c._enabled && !c._enabledCalled)
        ActivateComponent(c);
    else if (!c._enabled && c._enabledCalled)
        DeactivateComponent(c);
}

void World::ActivateComponent(Component& c) {
    CompactIfMostlyHoles();
    c._enabledCalled = true;
    c._updateSlot = static_cast<int>(_updateList.size());
    _updateList.push_back(&c);
    if (!c._started) {
        c._startSlot = static_cast<int>(_startQueue.size());
        _startQueue.push_back(&c);
    }
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
}

void World::DeactivateComponent(Component& c) {
    c._enabledCalled = false;
    if (c._updateSlot >= 0 && c._updateSlot < static_cast<int>(_updateList.size()) &&
        _updateList[static_cast<std::size_t>(c._updateSlot)] == &c) {
        _updateList[static_cast<std::size_t>(c._updateSlot)] = nullptr;
        ++_updateListHoles;
    }
    c._updateSlot = -1;
    // Its queue entry, found by index: deactivating thousands of objects stays linear.
    if (c._startSlot >= 0 && c._startSlot < static_cast<int>(_startQueue.size()) &&
        _startQueue[static_cast<std::size_t>(c._startSlot)] == &c) {
        _startQueue[static_cast<std::size_t>(c._startSlot)] = nullptr;
        ++_startQueueHoles;
    }
    c._startSlot = -1;
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::CompactList(std::vector<Component*>& list, int Component::*slot) {
    std::size_t w = 0;
    for (std::size_t r = 0; r < list.size(); ++r) {
        if (!list[r]) continue;
        list[w] = list[r];
        list[w]->*slot = static_cast<int>(w);
        ++w;
    }
    list.resize(w);
}

void World::CompactIfMostlyHoles() {
    constexpr std::size_t SmallList = 256;
    if (_iterating == 0 && _updateListHoles > SmallList && _updateListHoles * 2 > _updateList.size()) {
        CompactList(_updateList, &Component::_updateSlot);
        _updateListHoles = 0;
    }
    // The start queue is taken whole before its Starts run, so it may be compacted at any time.
    if (_startQueueHoles > SmallList && _startQueueHoles * 2 > _startQueue.size()) {
        CompactList(_startQueue, &Component::_startSlot);
        _startQueueHoles = 0;
    }
}

void World::RunFixedUpdate() {
    ++_iterating;
    const std::size_t n = _updateList.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = _updateList[i]; c && c->_started) Guarded(*c, "FixedUpdate", [&] { c->FixedUpdate(); });
    --_iterating;
}

void World::RunStartsAndUpdate() {
    // Start runs before the first Update; a Start may enable further components.
    while (!_startQueue.empty()) {
        auto queue = std::move(_startQueue);
        _startQueue.clear();
        _startQueueHoles = 0;
        for (Component* c : queue)
            if (c) c->_startSlot = -1;
        for (Component* c : queue) {
            if (!c || c->_started || !c->isActiveAndEnabled()) continue;
            c->_started = true;
            Guarded(*c, "Start", [&] { c->Start(); });
        }
    }
    ++_iterating;
    const std::size_t n = _updateList.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = _updateList[i]; c && c->_started) Guarded(*c, "Update", [&] { c->Update(); });
    --_iterating;
}

void World::RunLateUpdate() {
    ++_iterating;
    const std::size_t n = _updateList.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = _updateList[i]; c && c->_started) Guarded(*c, "LateUpdate", [&] { c->LateUpdate(); });
    --_iterating;
    if (_iterating == 0) {
        CompactList(_updateList, &Component::_updateSlot);
        _updateListHoles = 0;
    }
}

void World::BroadcastPause(bool paused) {
    ++_iterating;
    for (std::size_t i = 0; i < _updateList.size(); ++i)
        if (Component* c = _updateList[i]) Guarded(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    --_iterating;
}

void World::BroadcastFocus(bool focused) {
    ++_iterating;
    for (std::size_t i = 0; i < _updateList.size(); ++i)
        if (Component* c = _updateList[i]) Guarded(*c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
    --_iterating;
}

// ---- destruction ----

void World::Destroy(GameObject* object) {
    if (!object || object->_destroyPending) return;
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o._destroyPending = true;
        for (auto& c : o._children) mark(*c);
    };
    mark(*object);
    _destroyObjects.push_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->_destroyPending) return;
    component->_destroyPending = true;
    _destroyComponents.push_back(component);
}

void World::DestroyImmediate(GameObject* object) {
    if (object) DestroyTree(*object);
}

void World::DestroyTree(GameObject& object) {
    Ref<GameObject> guard(&object);
    // Disable first (OnDisable for everything that is enabled), then OnDestroy, children first.
    if (object._activeInHierarchy) {
        object._activeInHierarchy = false;
        OnActiveChanged(object);
    }
    while (!object._children.empty()) DestroyTree(*object._children.back());
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        StopRoutinesOf(&c);
        if (c._enabledCalled) DeactivateComponent(c);
        if (c._awoken && !c._destroyed) {
            c._destroyed = true;
            Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
        }
        c._destroyed = true;
        c.MarkDestroyed();
    }
    if (!guard) return;
    object.MarkDestroyed();
    // Release from the owner: the parent's children or the scene's roots.
    if (Transform* parent = object._transform._parent) {
        GameObject& p = parent->gameObject();
        std::erase(parent->_children, &object._transform);
        auto it = std::find_if(p._children.begin(), p._children.end(), [&](auto& c) { return c.get() == &object; });
        if (it != p._children.end()) {
            auto owned = std::move(*it);
            p._children.erase(it);
        }
    } else if (object._scene) {
        auto owned = object._scene->ReleaseRoot(&object);
    }
}

void World::ProcessDestroys() {
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        auto components = std::move(_destroyComponents);
        _destroyComponents.clear();
        for (const Ref<Component>& ref : components) {
            Component* c = ref.Get();  // it may have gone with its object already
            if (!c) continue;
            GameObject& owner = *c->_gameObject;
            StopRoutinesOf(c);
            if (c->_enabledCalled) DeactivateComponent(*c);
            if (c->_awoken && !c->_destroyed) {
                c->_destroyed = true;
                Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
            }
            auto it =
                std::find_if(owner._components.begin(), owner._components.end(), [c](auto& p) { return p.get() == c; });
            if (it != owner._components.end()) owner._components.erase(it);
        }
        auto objects = std::move(_destroyObjects);
        _destroyObjects.clear();
        for (auto& ref : objects)
            if (ref) DestroyTree(*ref);
    }
}

// ---- copies ----

GameObject* World::CloneTree(const GameObject& original, Transform* parent, CloneMap& map,
                             std::vector<std::pair<const Component*, Component*>>& copies) {
    GameObject* copy = GameObject::Create(original._name, parent, parent ? original._activeSelf : false);
    if (!copy) return nullptr;
    map.Add(&original, copy);
    copy->_tag = original._tag;
    copy->_layer = original._layer;
    copy->_transform._localPosition = original._transform._localPosition;
    copy->_transform._localRotation = original._transform._localRotation;
    copy->_transform._localScale = original._transform._localScale;
    copy->_transform.MarkDirty();
    for (auto& c : original._components) {
        if (c->_destroyed) continue;
        if (!c->_cloner) {
            Log::Warning("[Instantiate] A component of {0} can't be copied", original._name);
            continue;
        }
        auto cloned = c->_cloner(*c);
        Component* raw = cloned.get();
        raw->_cloner = c->_cloner;
        map.Add(c.get(), raw);
        copies.emplace_back(c.get(), raw);
        // Attached while the copy's root is inactive, so Awake waits until the whole tree is there.
        raw->_gameObject = copy;
        copy->_components.push_back(std::move(cloned));
    }
    for (auto& child : original._children) CloneTree(*child, &copy->_transform, map, copies);
    return copy;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> copies;
    // Build the copy inactive under a holder, then move it into place.
    GameObject* holder = GameObject::Create("__instantiate", nullptr, false);
    GameObject* copy = CloneTree(original, &holder->_transform, map, copies);
    copy->_activeSelf = false;
    copy->SetName(original._name + "(Clone)");
    for (auto& [from, to] : copies) to->VisitReferences(map);
    glm::vec3 worldPos = original._transform.position();
    glm::quat worldRot = original._transform.rotation();
    if (parent) {
        copy->Reparent(&parent->gameObject(), false);
        if (worldPositionStays) {
            copy->_transform.SetRotation(worldRot);
            copy->_transform.SetPosition(worldPos);
        }
    } else {
        copy->Reparent(nullptr, false);
        if (original._scene) copy->_transform.SetPositionAndRotation(worldPos, worldRot);
    }
    DestroyTree(*holder);
    copy->SetActive(original._activeSelf);
    return copy;
}

// ---- routines ----

std::shared_ptr<RoutineState> World::StartRoutine(Component* host, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    if (!state->handle) {
        state->finished = true;
        return state;
    }
    state->host = host;
    if (host) state->hostLife = host->Life();
    state->handle.promise().host = host;
    _routines.push_back(state);
    ResumeOne(state);
    return state;
}

void World::ResumeOne(const std::shared_ptr<RoutineState>& state) {
    state->running = true;
    state->handle.resume();
    state->running = false;
    if (state->handle.done()) state->finished = true;
    if (state->finished && state->handle) {
        state->handle.destroy();
        state->handle = {};
    }
    // A parent waiting for this routine goes on in the same frame, as if the call had returned.
    if (state->finished) {
        for (std::size_t i = 0; i < _routines.size(); ++i) {
            auto parent = _routines[i];
            if (parent->finished || parent->running || !parent->handle) continue;
            auto* child = std::get_if<RoutineWait::Child>(&parent->handle.promise().wait.what);
            if (child && child->routine == state) ResumeOne(parent);
        }
    }
}

bool World::IsReady(RoutineState& state) const {
    auto& wait = state.handle.promise().wait.what;
    return std::visit(
        [](auto& w) -> bool {
            using W = std::decay_t<decltype(w)>;
            if constexpr (std::is_same_v<W, RoutineWait::Frame>) return Time::frameCount() > w.afterFrame;
            if constexpr (std::is_same_v<W, RoutineWait::GameTime>) return Time::time() >= w.until - 1e-9;
            if constexpr (std::is_same_v<W, RoutineWait::RealTime>)
                return Time::realtimeSinceStartup() >= w.until - 1e-9;
            if constexpr (std::is_same_v<W, RoutineWait::Condition>) return !w.ready || w.ready();
            if constexpr (std::is_same_v<W, RoutineWait::Child>) return !w.routine || w.routine->finished;
            return true;
        },
        wait);
}

void World::ResumeRoutines() {
    const std::size_t n = _routines.size();
    for (std::size_t i = 0; i < n && i < _routines.size(); ++i) {
        auto state = _routines[i];
        if (state->finished || state->running) continue;
        if (state->host && (!state->hostLife->alive || !state->host->gameObject().activeInHierarchy())) {
            StopRoutine(state);
            continue;
        }
        if (IsReady(*state)) ResumeOne(state);
    }
    std::erase_if(_routines, [](auto& s) { return s->finished && !s->running; });
}

void World::StopRoutine(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->finished) return;
    state->finished = true;
    if (!state->running && state->handle) {
        state->handle.destroy();
        state->handle = {};
    }
}

void World::StopRoutinesOf(const Component* host) {
    for (std::size_t i = 0; i < _routines.size(); ++i)
        if (_routines[i]->host == host) StopRoutine(_routines[i]);
}

std::size_t World::RunningRoutineCount() const {
    std::size_t n = 0;
    for (auto& s : _routines) n += s->finished ? 0 : 1;
    return n;
}

void Destroy(GameObject* object) {
    if (World::Instance()) World::Instance()->Destroy(object);
}
void Destroy(Component* component) {
    if (World::Instance()) World::Instance()->Destroy(component);
}
void DontDestroyOnLoad(GameObject& object) {
    if (World::Instance()) World::Instance()->DontDestroyOnLoad(object);
}
GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    return World::Instance() ? World::Instance()->Instantiate(original, parent, worldPositionStays) : nullptr;
}

}  // namespace Kestrum::Engine
