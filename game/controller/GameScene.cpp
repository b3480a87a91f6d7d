/*
 * Puts the game scene together: creates its objects, then a loader that reaches the scene's
 * controller through a callback, and adds the autoplay and ad watcher when the engine's options
 * ask for it.
 */
#include "game/controller/GameScene.h"

#include "application/scenes/PostSceneLoaders.h"
#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/autoplay/AdWatcher.h"
#include "game/autoplay/Autoplay.h"
#include "game/controller/GameController.h"
#include "game/scene/GameScene.h"

namespace Kestrum::ApplicationState::GameState::Controller {

void BuildGameScene(Engine::Scene&) {
    Scene::GameSceneObjects scene = Scene::BuildGameScene();
    // The loader starts the controller and keeps the loading screen up until its load is done.
    auto* loader =
        Engine::GameObject::Create("GamePostSceneLoader")->AddComponent<Infrastructure::Scenes::GamePostSceneLoader>();
    Engine::Ref<GameController> controller(scene.controller);
    // The Ref is captured by value because the callback outlives this function's locals; a capture
    // by reference would dangle.
    loader->gameController = [controller]() -> Infrastructure::Scenes::ISceneController* { return controller.Get(); };
    if (Engine::Engine::Instance() && Engine::Engine::Instance()->options().autoplay) {
        Engine::GameObject::Create("Autoplay")->AddComponent<Autoplay::Autoplay>();
        Autoplay::AdWatcher::Ensure();
    }
}

}  // namespace Kestrum::ApplicationState::GameState::Controller
