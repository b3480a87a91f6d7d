#pragma once
// The lobby scene's single entry point: once the scene has loaded, its post-scene loader calls
// Init, which asks the lobby factory for the header and the navigation (bar and screens); then
// the lobby's other components reach the navigation and the factory through it.
#include <memory>

#include "application/scenes/PostSceneLoaders.h"
#include "application/services/ComponentSingletons.h"
#include "lobby/factory/ILobbyFactory.h"
#include "lobby/navigation/ILobbyNavigationController.h"

namespace Kestrum::ApplicationState::LobbyState::Mediator {

class LobbyMediator final : public Infrastructure::Services::SceneSingleton<LobbyMediator>,
                            public Infrastructure::Scenes::ISceneController {
public:
    LobbyMediator() = default;
    LobbyMediator(const LobbyMediator&) = delete;

    bool IsInit() const { return _isInit; }
    Navigation::ILobbyNavigationController* LobbyNavigationController() const { return _navigationController.get(); }
    Factory::ILobbyFactory* LobbyFactory() const { return _lobbyFactory; }

    /// Takes the factory from the factory provider, builds the header and the navigation, and
    /// initialises the navigation. A lobby that cannot be built is logged and reported initialised,
    /// so that the loading screen does not wait for it forever.
    void Init();

    void InitializeScene() override { Init(); }
    bool IsSceneReady() const override { return _isInit; }

private:
    Factory::ILobbyFactory* _lobbyFactory = nullptr;
    std::unique_ptr<Navigation::ILobbyNavigationController> _navigationController;
    bool _isInit = false;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Mediator
