/*
 * Runs a scene change as one routine: cover the screen, load the scene, let its post-scene loader
 * finish, uncover, then announce the new scene. LoadScene only starts that routine on the
 * scheduler, so callers learn of the end through SceneLoaded.
 */
#include "application/scenes/ScenesManager.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace Kestrum::Infrastructure::Scenes {

std::string ToString(Scene scene) {
    switch (scene) {
        case Scene::ApplicationStarter: return "ApplicationStarter";
        case Scene::Lobby: return "Lobby";
        case Scene::Game: return "Game";
    }
    return "Unknown";
}

ScenesManager::ScenesManager(LoadingScreenView* loadingScreen, Time::IScheduler* scheduler)
    : _loadingScreen(loadingScreen), _scheduler(scheduler) {
    _sceneNames = {{Scene::ApplicationStarter, "ApplicationStarter"}, {Scene::Lobby, "Lobby"}, {Scene::Game, "Game"}};
}

void ScenesManager::LoadScene(Scene scene) {
    // Listeners hear of the transition before any loading starts.
    SceneTransitionStarted.Raise();
    if (_scheduler) _scheduler->StartRoutine(LoadRoutine(scene));
}

IPostSceneLoader* ScenesManager::FindPostSceneLoader() {
    auto* world = Engine::World::Instance();
    std::vector<IPostSceneLoader*> loaders;
    std::vector<Engine::Component*> owners;
    for (auto* scene : world->GetLoadedScenes()) {
        for (auto* component : scene->FindComponents<Engine::Component>()) {
            if (!component->isActiveAndEnabled()) continue;
            // The interface is not a base of Component, so only a dynamic_cast can find it on the
            // object.
            if (auto* loader = dynamic_cast<IPostSceneLoader*>(component)) {
                loaders.push_back(loader);
                owners.push_back(component);
            }
        }
    }
    // Several loaders are reported, but the first one found is still used.
    if (loaders.size() > 1) Engine::Log::Error("Found more then one PostSceneLoader. Need delete extra loaders");
    if (loaders.empty()) {
        _currentSceneLoader = nullptr;
        return nullptr;
    }
    // The reference is tied to the life of the component that implements the interface, which lets
    // the wait in LoadRoutine test whether the loader still exists.
    _currentSceneLoader = Engine::Ref<IPostSceneLoader>(loaders.front(), owners.front()->Life());
    return loaders.front();
}

Engine::Routine ScenesManager::LoadRoutine(Scene target) {
    auto* world = Engine::World::Instance();
    const std::string name = _sceneNames.at(target);
    std::shared_ptr<Engine::AsyncOperation> loading;
    // Between Lobby and Game the screen fades in first and "Empty" is loaded before the target. A
    // change to or from ApplicationStarter loads the target directly, without a fade-in.
    if (target != Scene::ApplicationStarter && _currentScene != Scene::ApplicationStarter) {
        if (_loadingScreen) co_await _loadingScreen->ShowScreenLoading();
        world->LoadScene("Empty");
        loading = world->LoadSceneAsync(name);
    } else {
        loading = world->LoadSceneAsync(name);
    }
    while (!loading->isDone()) co_await Engine::NextFrame();

    if (FindPostSceneLoader() != nullptr) {
        _currentSceneLoader->Load();
        while (_currentSceneLoader && !_currentSceneLoader->IsReady()) co_await Engine::NextFrame();
    }
    co_await Engine::NextFrame();
    if (_loadingScreen) co_await _loadingScreen->HideScreenLoading();

    // Set after the fade-out, so the old scene stays current during the transition, and before the
    // event, so SceneLoaded handlers already see the new one.
    _currentScene = target;
    Engine::Log::Info("[ScenesManager] Scene shown: {0}", ToString(target));
    SceneLoaded.Raise(target);
}

}  // namespace Kestrum::Infrastructure::Scenes
