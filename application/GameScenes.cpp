/*
 * Builds the game's scenes in code and registers them with the engine's world by name.
 * RegisterGameScenes pairs each name with a builder function, and FirstSceneName answers the name
 * under which the start scene is registered, so those two strings must stay the same. The start
 * scene's builder also wires its components together by hand.
 */
#include "application/GameScenes.h"


#include "application/scenes/LoadingScreenBuilder.h"
#include "application/scenes/LoadingScreenView.h"
#include "application/scenes/PostSceneLoaders.h"
#include "application/start/ApplicationStarter.h"
#include "application/time/Scheduler.h"
#include "application/time/SessionTimeManager.h"
#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/controller/GameScene.h"

namespace Kestrum {

using namespace Infrastructure;

namespace {

/// The start scene: the starter and the long-lived object with the scheduler and the loading screen.
void BuildStartScene(Engine::Scene&) {
    auto* app = Engine::GameObject::Create("Application");
    auto* scheduler = app->AddComponent<Time::Scheduler>();
    app->AddComponent<Time::SessionTimeManager>();
    auto* loadingScreen = app->AddComponent<Scenes::LoadingScreenView>();
    Scenes::BuildLoadingScreen(app->transform(), *loadingScreen);

    auto* starterObject = Engine::GameObject::Create("ApplicationStarter");
    auto* starter = starterObject->AddComponent<Start::ApplicationStarter>();
    // These fields are filled after AddComponent returns, so the starter can't count on them while
    // it is being added.
    starter->_loadingScreen = loadingScreen;
    starter->_scheduler = scheduler;
}

void BuildLobbyScene(Engine::Scene&) {
    Engine::GameObject::Create("LobbyPostSceneLoader")->AddComponent<Scenes::LobbyPostSceneLoader>();
}


}  // namespace

void RegisterGameScenes(Engine::Engine& engine) {
    auto& world = engine.world();
    world.RegisterScene("ApplicationStarter", BuildStartScene);
    world.RegisterScene("Lobby", BuildLobbyScene);
    world.RegisterScene("Game", ApplicationState::GameState::Controller::BuildGameScene);
    world.RegisterScene("Empty", [](Engine::Scene&) {});
}

std::string FirstSceneName() { return "ApplicationStarter"; }

}  // namespace Kestrum
