/*
 * Decides whether the two gift buttons are shown for a model and what a click on them opens. Both
 * ignore the id they are given, so the answer depends on the marathon or event alone.
 */
#include "lobby/events/ModelGiftButtonLinks.h"

#include "application/links/Links.h"
#include "application/services/ServicesProvider.h"
#include "application/windows/WindowService.h"
#include "lobby/events/ChristmasEventView.h"
#include "lobby/events/DailyMarathonButton.h"
#include "lobby/screens/PromotionalWindows.h"
#include "meta/christmas/IChristmasEventService.h"
#include "meta/marathon/DailyMarathonManager.h"

namespace Kestrum::ApplicationState::LobbyState::Events {

using Infrastructure::Links::FindLink;

bool DailyRewardsButtonLink::IsButtonShown(std::int32_t) const {
    auto* marathons = FindLink<Features::Marathon::DailyMarathonManager>();
    return marathons && marathons->IsMarathonAvailable(Screens::PromotionalWindows::NewbeeMarathonId);
}

// The result is dropped: while the lobby tutorial is unfinished, a click simply does nothing.
void DailyRewardsButtonLink::Open(std::int32_t) { DailyMarathonButton::OpenWindow(); }

bool ChristmasEventButtonLink::IsButtonShown(std::int32_t) const {
    auto* service = FindLink<Features::ChristmasEvent::IChristmasEventService>();
    if (!service) return false;
    const auto& stored = *service->Storage().GetValue();
    // A locked event stays shown, and the claimed rewards are asked about only once it is
    // unlocked. Enabled and locked gives true, unlocked with rewards left gives true, unlocked
    // with all claimed gives false.
    return stored.IsFeatureEnabled && !(stored.IsEventUnlocked && service->IsAllRewardClaimed());
}

void ChristmasEventButtonLink::Open(std::int32_t) {
    if (auto* view = ChristmasEventView::Instance()) {
        view->TryOpenInfo();
        return;
    }
    // No event button in this layout: the info window itself while the event is unlocked.
    auto* service = FindLink<Features::ChristmasEvent::IChristmasEventService>();
    // A locked event ends here silently, as the tooltip that would explain it belongs to the
    // absent view.
    if (!service || !service->Storage().GetValue()->IsEventUnlocked) return;
    if (auto* windows =
            Infrastructure::Services::ServicesProvider::RequireService<Infrastructure::Windows::WindowService>(
                "ModelGiftButtonLinks"))
        windows->ShowWindow(Infrastructure::Windows::WindowType::ChristmasEventInfo);
}

}  // namespace Kestrum::ApplicationState::LobbyState::Events
