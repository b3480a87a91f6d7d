/*
 * Forwards requests for the gift windows to the lobby buttons' own logic, with a direct route to
 * the event's info window when no event view exists.
 */
#include "lobby/events/LobbyEventWindows.h"

#include "application/links/Links.h"
#include "application/windows/WindowService.h"
#include "lobby/events/ChristmasEventView.h"
#include "lobby/events/DailyMarathonButton.h"
#include "meta/christmas/IChristmasEventService.h"

namespace Kestrum::ApplicationState::LobbyState::Events {

bool LobbyEventWindows::TryOpenDailyRewards() { return DailyMarathonButton::OpenWindow(); }

bool LobbyEventWindows::TryOpenChristmasEvent() {
    if (auto* view = ChristmasEventView::Instance()) return view->TryOpenInfo();
    // No lobby button (another layout): the info window itself while the event is unlocked.
    auto* service = Infrastructure::Links::FindLink<Features::ChristmasEvent::IChristmasEventService>();
    if (!service || !service->Storage().GetValue()->IsFeatureEnabled) return false;
    // True means that the event is on, not that a window opened: a locked event has nothing to
    // show here, and a missing window service gives the same answer below.
    if (!service->Storage().GetValue()->IsEventUnlocked) return true;
    auto* windows = Infrastructure::Links::FindLink<Infrastructure::Windows::WindowService>();
    if (windows) windows->ShowWindow(Infrastructure::Windows::WindowType::ChristmasEventInfo);
    return true;
}

}  // namespace Kestrum::ApplicationState::LobbyState::Events
