/*
 * Takes the lobby factory from the provider, then builds the header and the navigation in that
 * order inside one try block. A standard exception ends the remaining steps but the mediator still
 * reports ready, so LobbyFactory and LobbyNavigationController may answer null afterwards.
 */
#include "lobby/mediator/LobbyMediator.h"

#include <exception>

#include "application/services/FactoryProviderService.h"
#include "application/services/ServicesProvider.h"
#include "engine/core/Log.h"

namespace Kestrum::ApplicationState::LobbyState::Mediator {

void LobbyMediator::Init() {
    try {
        auto* provider =
            Infrastructure::Services::ServicesProvider::GetService<Infrastructure::Services::IFactoryProviderService>();
        if (!provider) throw std::logic_error("[LobbyMediator] There is no factory provider");
        _lobbyFactory = provider->GetFactory<Factory::ILobbyFactory>();
        _lobbyFactory->CreateLobbyHeader();
        _navigationController = _lobbyFactory->CreateLobbyNavigationController();
        // The controller is stored before its Init runs, so a screen shown by it can already reach
        // it through the mediator.
        if (_navigationController) _navigationController->Init();
    } catch (const std::exception& e) {
        Engine::Log::Error("[LobbyMediator] The lobby could not be built: {0}", e.what());
    }
    _isInit = true;
}

}  // namespace Kestrum::ApplicationState::LobbyState::Mediator
