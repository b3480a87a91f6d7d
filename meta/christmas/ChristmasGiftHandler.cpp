/*
 * Times one gift and records its claim. Init must run first: it fixes the moment the gift opens
 * from the stored start minute and starts the countdown for the rest. CanClaim and
 * RemainingSeconds then follow the countdown while it runs and the clock otherwise. Claim closes
 * the stored wait before it calls back, so that the next gift's handler can start a new one.
 */
#include "meta/christmas/ChristmasGiftHandler.h"

#include <algorithm>

#include "application/links/Links.h"
#include "application/time/GameClock.h"
#include "application/toolkit/CountdownTimer.h"
#include "engine/core/Log.h"
#include "services/analytics/IAnalyticService.h"

namespace Kestrum::Features::ChristmasEvent {

using Infrastructure::Time::GameClock;

ChristmasGiftHandler::ChristmasGiftHandler(std::int32_t giftId, ChristmasGiftConfig config, StorageProvider& storage,
                                           Infrastructure::Time::IScheduler* scheduler)
    : _giftId(giftId), _config(std::move(config)), _storage(storage) {
    if (!scheduler) return;
    _countdownTimer = std::make_unique<Toolkit::CountdownTimer>(*scheduler);
    _countdownTimer->OnCompleted.Subscribe([this] { _waitOver = true; });
}

// Defined here because the header only declares CountdownTimer, and the unique_ptr needs the full
// type to destroy it.
ChristmasGiftHandler::~ChristmasGiftHandler() = default;

void ChristmasGiftHandler::Init(std::function<void()> claimCallback) {
    _claimCallback = std::move(claimCallback);
    auto& storage = *_storage.GetValue();
    const std::int64_t nowSeconds = GameClock::UnixSeconds();
    const auto nowMinutes = static_cast<std::int32_t>(nowSeconds / 60);
    if (storage.TimerStartMinutes == 0) {
        storage.TimerStartMinutes = nowMinutes;
        _storage.Save();
    } else if (storage.TimerStartMinutes > nowMinutes) {
        // The device clock was set back: the wait counts from now rather than from a time the
        // clock may not reach for long.
        Engine::Log::Warning(
            "[ChristmasGiftHandler] Gift {0}: the wait started at minute {1}, later than now ({2}); "
            "the device clock was set back, the wait starts now",
            _config.Id, storage.TimerStartMinutes, nowMinutes);
        storage.TimerStartMinutes = nowMinutes;
        _storage.Save();
    }
    // For a wait of 30 minutes started at minute 1000, at minute 1012 there are 30 + 1000 - 1012 =
    // 18 minutes left, a countdown of 1080 seconds. Once the wait has passed the result is zero or
    // negative, no countdown starts and the gift is claimable at once.
    const std::int64_t remainingMinutes =
        static_cast<std::int64_t>(_config.TimeToUnlockInMinutes) + storage.TimerStartMinutes - nowMinutes;
    _claimableAt = nowSeconds + std::max<std::int64_t>(0, remainingMinutes) * 60;
    if (remainingMinutes > 0 && _countdownTimer) _countdownTimer->Start(static_cast<int>(remainingMinutes * 60));
}

// A finished countdown settles the matter whatever the clock says, and a running one blocks the
// claim even if the clock has been moved ahead. Before Init, _claimableAt is 0 and the clock test
// would pass.
bool ChristmasGiftHandler::CanClaim() const {
    if (_claimed) return false;
    if (_waitOver) return true;
    return !(_countdownTimer && _countdownTimer->IsRunning()) && GameClock::UnixSeconds() >= _claimableAt;
}

std::int64_t ChristmasGiftHandler::RemainingSeconds() const {
    if (_countdownTimer && _countdownTimer->IsRunning()) return _countdownTimer->RemainingTime();
    return std::max<std::int64_t>(0, _claimableAt - GameClock::UnixSeconds());
}

ChristmasGiftStorageModel ChristmasGiftHandler::GiftStorageModel() const {
    for (const auto& gift : _storage.GetValue()->Gifts)
        if (gift.Id == _giftId) return gift;
    // Used when the stored list holds no record with this id.
    return {_giftId, _config.Order, _claimed};
}

void ChristmasGiftHandler::Claim() {
    if (!CanClaim()) return;
    // Set before anything else, so a repeated call stops at CanClaim.
    _claimed = true;
    auto& storage = *_storage.GetValue();
    for (auto& gift : storage.Gifts)
        if (gift.Id == _giftId) gift.IsClaimed = true;
    // Zero means that no wait runs. Left at the old value, it would make the next gift's Init
    // count from this gift's start.
    storage.TimerStartMinutes = 0;
    _storage.Save();
    if (auto* analytics = Infrastructure::Links::FindLink<Meta::Analytics::IAnalyticService>())
        analytics->SendCustomData("Santa_gift",
                                  {{"Claim", static_cast<std::int64_t>(_config.Order)}, {"Name", _config.Name}});
    // Kept last: the callback may replace this handler in its owner, and the saved state must be
    // complete by then.
    if (_claimCallback) _claimCallback();
}

}  // namespace Kestrum::Features::ChristmasEvent
