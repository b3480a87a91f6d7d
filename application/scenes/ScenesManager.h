#pragma once
#include <map>
#include <string>

#include "application/scenes/LoadingScreenView.h"
#include "application/scenes/SceneTypes.h"
#include "application/time/IScheduler.h"

namespace Kestrum::Infrastructure::Scenes {

/// Switches scenes behind the loading screen and waits for the new scene's post-scene loader.
class ScenesManager final : public IScenesManager {
public:
    ScenesManager(LoadingScreenView* loadingScreen, Time::IScheduler* scheduler);

    Scene CurrentScene() const override { return _currentScene; }
    void LoadScene(Scene scene) override;

    /// The engine's scene name of a scene ("Lobby").
    const std::string& SceneName(Scene scene) const { return _sceneNames.at(scene); }

private:
    Engine::Routine LoadRoutine(Scene target);
    IPostSceneLoader* FindPostSceneLoader();

    Engine::Ref<LoadingScreenView> _loadingScreen;
    Time::IScheduler* _scheduler;
    std::map<Scene, std::string> _sceneNames;
    Engine::Ref<IPostSceneLoader> _currentSceneLoader;
    Scene _currentScene = Scene::ApplicationStarter;
};

}  // namespace Kestrum::Infrastructure::Scenes
