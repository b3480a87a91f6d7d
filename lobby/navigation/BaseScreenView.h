#pragma once
// A full screen of the lobby (the main screen, the shop), shown and hidden by the navigation.
#include <string>

#include "engine/scene/Component.h"
#include "lobby/navigation/LobbyScreenType.h"

namespace Kestrum::ApplicationState::LobbyState::Navigation {

class BaseScreenView : public Engine::Component {
public:
    LobbyScreenType screenType = LobbyScreenType::Lobby;

    /// Shows the screen; `scrollToObject` names a place to scroll to ("Coins", "Gems") or is empty.
    virtual void Show(const std::string& scrollToObject);
    virtual void Hide(const std::string& scrollToObject);
};

}  // namespace Kestrum::ApplicationState::LobbyState::Navigation
