#pragma once
#include <string>

#include "lobby/navigation/LobbyScreenType.h"

namespace Kestrum::ApplicationState::LobbyState::Navigation {

class BaseScreenView;

/// Shows one lobby screen at a time. Every lobby component that opens a screen goes through the
/// lobby mediator's controller.
class ILobbyNavigationController {
public:
    virtual ~ILobbyNavigationController() = default;
    /// Wires the bar, hides every screen and shows the main one.
    virtual void Init() = 0;
    virtual void SelectScreen(LobbyScreenType lobbyScreenType, const std::string& scrollToObject) = 0;
    /// The screen shown now, or null.
    virtual BaseScreenView* CurrentScreen() const = 0;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Navigation
