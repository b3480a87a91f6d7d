/*
 * Gathers the player's situation from several services and lets PromotionalWindows decide, giving
 * it a callback that does the opening. Services that are absent leave their defaults in the
 * situation, which make windows less likely and cause no error.
 */
#include "lobby/screens/LobbyScreenView.h"

#include "application/links/Links.h"
#include "application/services/ServicesProvider.h"
#include "application/time/GameClock.h"
#include "application/time/SessionTimeManager.h"
#include "application/windows/WindowService.h"
#include "meta/marathon/IDailyMarathonAvailability.h"
#include "meta/models/IModelsService.h"
#include "persistence/storage/IDataStorageService.h"

namespace Kestrum::ApplicationState::LobbyState::Screens {

using Infrastructure::Links::FindLink;

void LobbyScreenView::Start() {
    if (modelSelectionView) modelSelectionView->Initialize();
    TryShowPromotionalWindows();
}

void LobbyScreenView::TryShowPromotionalWindows() {
    auto* storage =
        Infrastructure::Services::ServicesProvider::RequireService<Infrastructure::Storage::IDataStorageService>(
            "LobbyScreenView");
    // Without storage the last show times are unknown, so no window is tried.
    if (!storage) return;
    PromotionalWindows::Situation situation;
    situation.now = Infrastructure::Time::GameClock::UnixSeconds();
    // Without the service the count stays 0, below the minimum of both windows, so neither opens.
    if (auto* models = FindLink<Meta::Models::IModelsService>())
        situation.completedModels = models->GetCompletedModelsCount();
    if (auto* session = Infrastructure::Time::SessionTimeManager::Instance())
        situation.sessionSeconds = session->SessionDuration();
    situation.marathon = FindLink<Meta::Marathon::IDailyMarathonAvailability>();
    auto* windows = Infrastructure::Services::ServicesProvider::RequireService<Infrastructure::Windows::WindowService>(
        "LobbyScreenView");
    // The callback answers true only for a window that really came up. A null from ShowWindow, or
    // no window service, leaves the show time unwritten, so the window stays due for the next
    // start.
    _opened = PromotionalWindows::TryShow(*storage, situation, [windows](PromotionalWindow window) {
        using Infrastructure::Windows::WindowType;
        // TryShow passes either RateGame or NewbeeMarathon, so two branches cover it.
        return windows &&
               windows->ShowWindow(window == PromotionalWindow::RateGame ? WindowType::RateGame
                                                                         : WindowType::NewbeeMarathon) != nullptr;
    });
}

}  // namespace Kestrum::ApplicationState::LobbyState::Screens
