/*
 * Checks the rate prompt first and the marathon second, and hands at most one of them to the
 * callback. Show times live in storage, so the intervals hold across sessions.
 */
#include "lobby/screens/PromotionalWindows.h"

#include "meta/marathon/IDailyMarathonAvailability.h"
#include "persistence/storage/IDataStorageService.h"

namespace Kestrum::ApplicationState::LobbyState::Screens {

PromotionalWindow PromotionalWindows::TryShow(Infrastructure::Storage::IDataStorageService& storage,
                                              const Situation& situation,
                                              const std::function<bool(PromotionalWindow)>& open) {
    // The time is written after a successful open. A rate prompt that fails to open ends the call
    // with None; the marathon is not tried in its place.
    auto show = [&](PromotionalWindow window, const char* key) {
        if (!open || !open(window)) return PromotionalWindow::None;
        storage.SetInt(key, static_cast<std::int32_t>(situation.now));
        return window;
    };

    // A stored 1000 is due at 87400; a missing key reads as 0 and is due at once.
    const std::int64_t rateDue = DueAt(storage.GetIntOrDefault(RateLastShowKey, 0), RateInterval);
    // Three completed models are enough, but the session must exceed 60 seconds; exactly 60 is too
    // short.
    if (situation.now >= rateDue && storage.GetIntOrDefault(AlreadyRatedKey, 0) != 1 &&
        situation.completedModels >= RateMinCompletedModels && situation.sessionSeconds > RateMinSessionSeconds)
        return show(PromotionalWindow::RateGame, RateLastShowKey);

    const auto* marathon = situation.marathon;
    if (marathon && marathon->IsMarathonAvailable(NewbeeMarathonId) &&
        situation.completedModels >= MarathonMinCompletedModels && marathon->HasRewardAvailable(NewbeeMarathonId) &&
        situation.now >= DueAt(storage.GetIntOrDefault(MarathonLastShowKey, 0), MarathonInterval))
        return show(PromotionalWindow::NewbeeMarathon, MarathonLastShowKey);
    return PromotionalWindow::None;
}

}  // namespace Kestrum::ApplicationState::LobbyState::Screens
