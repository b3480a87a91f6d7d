/*
 * Gives the engine its named scenes and the functions that build them, and puts together the start
 * scene, the game scene and the set of pop-up window templates. RegisterGameScenes only stores the
 * builders; the objects appear when a scene is loaded. The start scene creates the long-lived
 * components first and then hands them to the ApplicationStarter through its fields. The scene
 * names are plain strings, so the name returned by FirstSceneName has to match one registered
 * here.
 */
#include "app/scenes/GameScenes.h"

#include "app/start/ApplicationStarter.h"
#include "application/scenes/LoadingScreenBuilder.h"
#include "application/scenes/LoadingScreenView.h"
#include "application/scenes/PostSceneLoaders.h"
#include "application/sound/AmbientSound.h"
#include "application/sound/SoundPlayerService.h"
#include "application/time/Scheduler.h"
#include "application/time/SessionTimeManager.h"
#include "application/toolkit/CameraGraphics.h"
#include "application/windows/LayerContainer.h"
#include "application/windows/TechWindowTemplates.h"
#include "application/windows/WindowReferences.h"
#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/autoplay/Autoplay.h"
#include "game/controller/GameScene.h"
#include "game/ui/GameScreensSetup.h"
#include "lobby/builders/LobbySceneBuilder.h"
#include "lobby/events/ChristmasEventWindowTemplates.h"
#include "lobby/events/DailyMarathonWindowTemplate.h"
#include "lobby/windows/LobbyWindowTemplates.h"
#include "meta/rate/RateGameWindowTemplate.h"
#include "services/advertising/AdvertisementManager.h"
#include "services/advertising/windows/ShowAdsErrorWindow.h"
#include "services/analytics/AnalyticsEventsManager.h"
#include "services/experiments/ExperimentsController.h"
#include "services/internet/InternetCheckManager.h"
#include "services/startup/EngineServicesInitializer.h"

namespace Kestrum {

using namespace Infrastructure;

namespace {

/// The start scene: the starter and the long-lived object with the scheduler and the loading screen.
void BuildStartScene(Engine::Scene&) {
    auto* app = Engine::GameObject::Create("Application");
    auto* scheduler = app->AddComponent<Time::Scheduler>();
    app->AddComponent<Time::SessionTimeManager>();
    auto* loadingScreen = app->AddComponent<Scenes::LoadingScreenView>();
    // The builder gets both the parent for the screen's objects and the view component, so the
    // view must be added first.
    Scenes::BuildLoadingScreen(app->transform(), *loadingScreen);

    // Sound effects and the ambient music share the player's object and its ambient source.
    auto* soundObject = Engine::GameObject::Create("SoundPlayer");
    auto* ambientSource = soundObject->AddComponent<Sound::AudioSource>();
    // The source stays silent when the object wakes; playback has to be started by code.
    ambientSource->SetPlayOnAwake(false);
    auto* soundPlayer = soundObject->AddComponent<Sound::SoundPlayerService>();
    soundPlayer->_ambientAudioSource = ambientSource;
    auto* ambient = soundObject->AddComponent<Sound::AmbientSound>();
    ambient->_audioSource = ambientSource;
    ambient->_clips = Sound::AmbientSound::LoadShippedClips();

    // The platform services' long-lived components: analytics, experiments, the internet check and
    // the engine services; each keeps the object across scene loads.
    auto* platform = Engine::GameObject::Create("PlatformServices");
    platform->AddComponent<Meta::Analytics::AnalyticsEventsManager>();
    platform->AddComponent<Meta::Experiments::ExperimentsConfig>();
    platform->AddComponent<Meta::Experiments::ExperimentsController>();
    platform->AddComponent<Meta::Internet::InternetCheckManager>();
    auto* engineServices = platform->AddComponent<Meta::Startup::EngineServicesInitializer>();

    // The starter comes after the objects above because its fields point at their components.
    // These are plain assignments, so a new field that is forgotten here is not reported at this
    // point.
    auto* starterObject = Engine::GameObject::Create("ApplicationStarter");
    auto* starter = starterObject->AddComponent<Start::ApplicationStarter>();
    starter->_loadingScreen = loadingScreen;
    starter->_scheduler = scheduler;
    starter->_soundPlayerService = soundPlayer;
    starter->_ambientSound = ambient;
    // The templates are built at this moment, and the starter receives the finished set.
    starter->_windowReferences = GameWindowReferences();
    starter->_engineServices = engineServices;
    starter->_advertisementManager =
        Engine::GameObject::Create("AdvertisementManager")->AddComponent<Meta::Advertising::AdvertisementManager>();
    const std::string starterConfig = "starter-config";
    // The reference holds the config's name and an id generated from it. Both come from the same
    // string, so a rename cannot leave them at odds.
    starter->_starterConfig = {starterConfig, Vextor::ResourceSystem::ResourcesHelper::GenerateId(starterConfig)};
}

/// The game scene's objects, then its screens: the overlay, the tutorial and the completion screen.
void BuildGameScene(Engine::Scene& scene) {
    namespace Game = ApplicationState::GameState;
    // The qualified name matters, as this function is itself called BuildGameScene. The scene's
    // objects must exist before the next line, which looks up the places for the screens in the
    // current scene.
    Game::Controller::BuildGameScene(scene);
    Game::UI::AttachGameScreens(Game::UI::GameScreensTargets::FromCurrentScene());
    Windows::LayerContainer::CreateLayerCanvas(Windows::LayerType::Window, GameWindowLayerSortingOrder);
    // The player's anti-aliasing setting governs the scene's cameras.
    for (auto* camera : scene.FindComponents<Engine::Camera>(true))
        camera->gameObject().AddComponent<Toolkit::CameraGraphics>();
}

}  // namespace

// Each call builds a new set. It is filled here and returned as a pointer to const, so those who
// hold it can read it but not add to it.
std::shared_ptr<const Windows::WindowReferences> GameWindowReferences() {
    auto references = std::make_shared<Windows::WindowReferences>();
    // Each area's pop-up windows are listed here: references->Add(WindowType::..., template).
    references->Add(Windows::WindowType::Settings, ApplicationState::LobbyState::Windows::SettingsWindowTemplate());
    references->Add(Windows::WindowType::AdsLoading, ApplicationState::LobbyState::Windows::AdsLoadingWindowTemplate());
    references->Add(Windows::WindowType::RateGame, Meta::Rate::RateGameWindowTemplate());
    references->Add(Windows::WindowType::ShowAdsError, Meta::Advertising::Windows::ShowAdsErrorWindow::Template());
    namespace Events = ApplicationState::LobbyState::Events;
    references->Add(Windows::WindowType::NewbeeMarathon, Events::DailyMarathonWindowTemplate());
    references->Add(Windows::WindowType::ChristmasEventInfo, Events::ChristmasEventInfoWindowTemplate());
    references->Add(Windows::WindowType::ChristmasEventReward, Events::ChristmasEventRewardWindowTemplate());
    return references;
}

void RegisterGameScenes(Engine::Engine& engine) {
    auto& world = engine.world();
    // Registered apart from the set above, through a function of their own, and before a scene can
    // be loaded.
    Windows::RegisterTechWindowTemplates();
    // A run that plays itself reports where it got stuck when its frame limit comes first.
    if (engine.options().autoplay) ApplicationState::GameState::Autoplay::Autoplay::InstallFrameLimitReport(engine);
    // These names are also what the scene option of the command line is matched against, so
    // renaming one changes what users can type.
    world.RegisterScene("ApplicationStarter", BuildStartScene);
    world.RegisterScene("Lobby", ApplicationState::LobbyState::Builders::BuildLobbyScene);
    world.RegisterScene("Game", BuildGameScene);
    // A scene whose builder adds no objects.
    world.RegisterScene("Empty", [](Engine::Scene&) {});
}

// Used when the command line names no scene. If it differed from the name registered above, main
// would find no such scene and exit with 2.
std::string FirstSceneName() { return "ApplicationStarter"; }

}  // namespace Kestrum
