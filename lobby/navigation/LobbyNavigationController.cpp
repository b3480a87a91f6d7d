/*
 * Switches between lobby screens on request from the bar or other code. Init comes first: it hides
 * the screens, opens the main one and listens to the bar. SelectScreen then hides the current
 * screen, shows the requested one and marks it on the bar.
 */
#include "lobby/navigation/LobbyNavigationController.h"

#include "application/links/Links.h"
#include "engine/core/Log.h"

namespace Kestrum::ApplicationState::LobbyState::Navigation {

LobbyNavigationController::LobbyNavigationController(NavigationBarView* navigationBar, ScreenMap screens,
                                                     Infrastructure::Links::IInternetLink* internet,
                                                     std::function<void()> showNoInternetNotice)
    : _navigationBar(navigationBar),
      _screens(std::move(screens)),
      _internet(internet),
      _showNoInternetNotice(std::move(showNoInternetNotice)) {}

LobbyNavigationController::~LobbyNavigationController() {
    // The bar's handler holds a bare this, so it must be removed before the controller goes.
    if (_navigationBar && _barSubscription) _navigationBar->OnSelectScreen.Unsubscribe(_barSubscription);
}

void LobbyNavigationController::Init() {
    if (_navigationBar) _navigationBar->Initialize();
    for (auto& [type, screen] : _screens)
        if (screen) screen->Hide("");
    SelectScreen(LobbyScreenType::Lobby, "");
    // The guard keeps a second Init from subscribing twice.
    if (_navigationBar && !_barSubscription)
        _barSubscription =
            _navigationBar->OnSelectScreen.Subscribe([this](LobbyScreenType type) { SelectScreen(type, ""); });
}

void LobbyNavigationController::SelectScreen(LobbyScreenType type, const std::string& scrollToObject) {
    // Refused before anything is hidden, so the current screen stays up.
    if (type == LobbyScreenType::Shop && _internet && !_internet->IsInternetAvailable()) {
        if (_showNoInternetNotice) _showNoInternetNotice();
        return;
    }
    if (_currentScreen) _currentScreen->Hide(scrollToObject);
    _currentScreen = nullptr;
    for (auto& [screenType, screen] : _screens) {
        if (screenType != type || !screen) continue;
        _currentScreen = screen;
        screen->Show(scrollToObject);
        if (_navigationBar) _navigationBar->MarkSelected(type);
        return;
    }
    // Reached when the type has no built screen; the old one is already hidden, so CurrentScreen
    // answers null.
    Engine::Log::Error("[LobbyNavigationController] Could not find screen {0}", ToString(type));
}

}  // namespace Kestrum::ApplicationState::LobbyState::Navigation
