#pragma once
// The real lobby scene over the services of GameServicesFixture: the lobby factory made as the
// start sequence makes it (its layout from "lobby_config", which a test may set), the scene
// built and loaded, and its post-scene loader run until the lobby reports it is ready.
#include <memory>
#include <optional>
#include <string>

#include "application/services/FactoryProviderService.h"
#include "application/windows/LayerLocator.h"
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
        Infrastructure::Services::ServicesProvider::RegisterService<Infrastructure::Links::IRemoteConfigLink>(lobbyRemote);
        Infrastructure::Services::ServicesProvider::RegisterService<Infrastructure::Windows::ILayerLocator>(layerLocator);
        MakeModels();
    }

    /// The factory as the start sequence makes it, with the layers of the lobby scene.
    void MakeFactory() {
        namespace Lobby = ApplicationState::LobbyState;
        factory = Lobby::Factory::LobbyFactory::Create();
        auto provider = std::make_shared<Infrastructure::Services::FactoryProviderService>();
        provider->RegisterFactory<Lobby::Factory::ILobbyFactory>(factory);
        Infrastructure::Services::ServicesProvider::RegisterService<Infrastructure::Services::IFactoryProviderService>(provider);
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

    /// A tap at the centre of the object named `name` through the engine's input.
    bool TapOn(const std::string& name) {
        Engine::GameObject* target = world().Find(name);
        if (!target) return false;
        Engine::InputInjector::Tap(Engine::RectTransform::Of(*target).WorldRect().center());
        Step(3);
        return true;
    }

    std::shared_ptr<Infrastructure::Windows::LayerLocator> layerLocator = std::make_shared<Infrastructure::Windows::LayerLocator>();
    std::shared_ptr<LobbyRemoteConfig> lobbyRemote = std::make_shared<LobbyRemoteConfig>();
    std::shared_ptr<ApplicationState::LobbyState::Factory::LobbyFactory> factory;
};

}  // namespace Kestrum::Tests
