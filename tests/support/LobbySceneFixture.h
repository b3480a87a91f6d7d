#pragma once
// The real lobby scene over the services of GameServicesFixture: the lobby factory made as the
// start sequence makes it (its layout from "lobby_config", which a test may set), the scene
// built and loaded, and its post-scene loader run until the lobby reports it is ready.
#include <memory>
#include <optional>
#include <string>

#include "app/scenes/GameScenes.h"
#include "application/localization/LocalizationManager.h"
#include "application/services/FactoryProviderService.h"
#include "application/settings/SettingsManager.h"
#include "application/windows/LayerLocator.h"
#include "application/windows/WindowService.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "lobby/builders/LobbySceneBuilder.h"
#include "lobby/factory/LobbyFactory.h"
#include "lobby/mediator/LobbyMediator.h"
#include "support/GameServicesFixture.h"

namespace Kestrum::Tests {

class LobbyRemoteConfig : public FakeRemoteConfig {
public:
    std::optional<std::string> lobbyConfig;
    std::optional<std::string> GetString(const std::string& key) override {
        return key == "lobby_config" ? lobbyConfig : FakeRemoteConfig::GetString(key);
    }
};

class LobbySceneFixture : public GameServicesFixture {
protected:
    using LobbyMediator = ApplicationState::LobbyState::Mediator::LobbyMediator;

    void SetUp() override {
        GameServicesFixture::SetUp();
        Infrastructure::Services::ServicesProvider::RegisterService<Infrastructure::Links::IRemoteConfigLink>(
            lobbyRemote);
        Infrastructure::Services::ServicesProvider::RegisterService<Infrastructure::Windows::ILayerLocator>(
            layerLocator);
        MakeModels();
    }

    /// The factory as the start sequence makes it, with the layers of the lobby scene.
    void MakeFactory() {
        namespace Lobby = ApplicationState::LobbyState;
        factory = Lobby::Factory::LobbyFactory::Create();
        auto provider = std::make_shared<Infrastructure::Services::FactoryProviderService>();
        provider->RegisterFactory<Lobby::Factory::ILobbyFactory>(factory);
        Infrastructure::Services::ServicesProvider::RegisterService<Infrastructure::Services::IFactoryProviderService>(
            provider);
    }

    /// Loads the lobby scene and runs its loader until the lobby is ready; answers the mediator.
    LobbyMediator* OpenLobby() {
        if (!factory) MakeFactory();
        world().RegisterScene("Lobby", ApplicationState::LobbyState::Builders::BuildLobbyScene);
        world().LoadScene("Lobby");
        Step(2);
        auto* loader = world().FindObjectOfType<Infrastructure::Scenes::LobbyPostSceneLoader>();
        if (!loader) return nullptr;
        loader->Load();
        if (!StepUntil([&] { return loader->IsReady(); }, 60)) return nullptr;
        Step(2);  // the screens' first frame
        return LobbyMediator::Instance();
    }

    /// The window service with the game's window templates, the settings and the texts in
    /// `language`, as the start sequence makes them.
    void MakeWindows(const std::string& language = "English") {
        using namespace Infrastructure;
        settings = std::make_shared<Settings::SettingsManager>(*storage, Settings::InputType::TapAndDrag);
        Services::ServicesProvider::RegisterService<Settings::SettingsManager>(settings);
        Localization::LocalizationManager::ResetForTests();
        Localization::LocalizationManager::Initialize(language);
        windows = std::make_shared<Windows::WindowService>(*layerLocator, GameWindowReferences());
        Services::ServicesProvider::RegisterService<Windows::WindowService>(windows);
    }
    void TearDown() override {
        Infrastructure::Localization::LocalizationManager::ResetForTests();
        GameServicesFixture::TearDown();
    }

    /// A tap at the centre of the object named `name` through the engine's input.
    bool TapOn(const std::string& name) {
        Engine::GameObject* target = world().Find(name);
        if (!target) return false;
        Engine::InputInjector::Tap(Engine::RectTransform::Of(*target).WorldRect().center());
        Step(3);
        return true;
    }

    std::shared_ptr<Infrastructure::Windows::LayerLocator> layerLocator =
        std::make_shared<Infrastructure::Windows::LayerLocator>();
    std::shared_ptr<LobbyRemoteConfig> lobbyRemote = std::make_shared<LobbyRemoteConfig>();
    std::shared_ptr<ApplicationState::LobbyState::Factory::LobbyFactory> factory;
    std::shared_ptr<Infrastructure::Settings::SettingsManager> settings;
    std::shared_ptr<Infrastructure::Windows::WindowService> windows;
};

}  // namespace Kestrum::Tests
