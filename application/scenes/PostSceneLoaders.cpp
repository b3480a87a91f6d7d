/*
 * Both loaders start their scene's controller and then check it once per frame until it is ready.
 * Load returns at once; callers watch IsReady.
 */
#include "application/scenes/PostSceneLoaders.h"

namespace Kestrum::Infrastructure::Scenes {

void GamePostSceneLoader::Load() {
    // Cleared before the routine starts, so a repeated Load does not report the earlier result.
    _isReady = false;
    StartRoutine(LoadRoutine());
}

Engine::Routine GamePostSceneLoader::LoadRoutine() {
    // Calling an empty std::function throws, so it is tested first.
    ISceneController* controller = gameController ? gameController() : nullptr;
    if (controller) {
        controller->InitializeScene();
        while (!controller->IsSceneReady()) co_await Engine::NextFrame();
    }
    _isReady = true;
}

void LobbyPostSceneLoader::Load() {
    _isReady = false;
    StartRoutine(LoadRoutine());
}

Engine::Routine LobbyPostSceneLoader::LoadRoutine() {
    ISceneController* mediator = lobbyMediator ? lobbyMediator() : nullptr;
    if (mediator) {
        mediator->InitializeScene();
        while (!mediator->IsSceneReady()) co_await Engine::NextFrame();
    }
    _isReady = true;
}

}  // namespace Kestrum::Infrastructure::Scenes
