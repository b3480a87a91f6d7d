#pragma once
// Shows exactly one lobby screen at a time, keeps the bar's buttons in step, and refuses to open
// the shop without an internet connection (the no-internet notice shows instead).
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "lobby/navigation/BaseScreenView.h"
#include "lobby/navigation/ILobbyNavigationController.h"
#include "lobby/navigation/NavigationBarView.h"

namespace Kestrum::Infrastructure::Links {
class IInternetLink;
}

namespace Kestrum::ApplicationState::LobbyState::Navigation {

class LobbyNavigationController final : public ILobbyNavigationController {
public:
    /// The screens in the order they were built.
    using ScreenMap = std::vector<std::pair<LobbyScreenType, Engine::Ref<BaseScreenView>>>;

    /// `internet` (may be null: always online) answers whether the shop may open;
    /// `showNoInternetNotice` shows the technical no-internet notice.
    LobbyNavigationController(NavigationBarView* navigationBar, ScreenMap screens,
                              Infrastructure::Links::IInternetLink* internet,
                              std::function<void()> showNoInternetNotice);
    ~LobbyNavigationController() override;
    LobbyNavigationController(const LobbyNavigationController&) = delete;
    LobbyNavigationController& operator=(const LobbyNavigationController&) = delete;

    void Init() override;
    void SelectScreen(LobbyScreenType lobbyScreenType, const std::string& scrollToObject) override;

    const ScreenMap& Screens() const { return _screens; }
    /// The screen shown now, or null.
    BaseScreenView* CurrentScreen() const override { return _currentScreen.Get(); }
    NavigationBarView* NavigationBar() const { return _navigationBar.Get(); }

private:
    Engine::Ref<NavigationBarView> _navigationBar;
    ScreenMap _screens;
    Infrastructure::Links::IInternetLink* _internet;
    std::function<void()> _showNoInternetNotice;
    Engine::Ref<BaseScreenView> _currentScreen;
    Engine::SubscriptionId _barSubscription = 0;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Navigation
