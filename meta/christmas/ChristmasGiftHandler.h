#pragma once
// The gift in play: its wait (whole minutes from the stored start), its countdown and its claim.
#include <cstdint>
#include <functional>
#include <memory>

#include "meta/christmas/ChristmasEventConfig.h"
#include "meta/christmas/ChristmasEventStorage.h"
#include "persistence/storage/StoredObjectProvider.h"

namespace Kestrum::Toolkit {
class CountdownTimer;
}
namespace Kestrum::Infrastructure::Time {
class IScheduler;
}

namespace Kestrum::Features::ChristmasEvent {

class ChristmasGiftHandler {
public:
    using StorageProvider = Infrastructure::Storage::StoredObjectProvider<ChristmasEventStorage>;

    /// `scheduler` runs the countdown; without one there is no countdown and CanClaim follows the clock.
    ChristmasGiftHandler(std::int32_t giftId, ChristmasGiftConfig config, StorageProvider& storage,
                         Infrastructure::Time::IScheduler* scheduler);
    ~ChristmasGiftHandler();

    /// Starts the wait when none runs, then either allows the claim or counts the rest down.
    void Init(std::function<void()> claimCallback);
    /// Gives nothing itself: marks the gift claimed, ends the wait, reports it and runs the callback.
    void Claim();
    /// The wait is over and the gift is not claimed yet.
    bool CanClaim() const;
    /// Whole seconds until the gift can be claimed (0 once it can).
    std::int64_t RemainingSeconds() const;
    /// Null without a scheduler.
    Toolkit::CountdownTimer* CountdownTimer() const { return _countdownTimer.get(); }
    /// The gift's stored record (a copy: the stored list may be rebuilt).
    ChristmasGiftStorageModel GiftStorageModel() const;
    const ChristmasGiftConfig& GiftConfig() const { return _config; }

private:
    std::int32_t _giftId;
    ChristmasGiftConfig _config;
    StorageProvider& _storage;
    std::unique_ptr<Toolkit::CountdownTimer> _countdownTimer;
    std::function<void()> _claimCallback;
    /// Unix seconds from which the gift can be claimed.
    std::int64_t _claimableAt = 0;
    /// The countdown ran out.
    bool _waitOver = false;
    bool _claimed = false;
};

}  // namespace Kestrum::Features::ChristmasEvent
