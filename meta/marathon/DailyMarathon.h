#pragma once
// One marathon in play: its configured days and the player's progress through them. A free claim
// starts the waiting interval and allows one immediate extra claim by video; a claim by video
// starts the interval again and allows no further video until the next free claim.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "meta/marathon/DailyMarathonDay.h"
#include "services/config/DailyMarathonConfig.h"

namespace Kestrum::Infrastructure::Items {
class IItemsManager;
}
namespace Kestrum::Infrastructure::ItemEntities {
class IItemEntityFactory;
}

namespace Kestrum::Features::Marathon {

struct DailyMarathonInstancePlayerData;
class DailyMarathonStorager;

class DailyMarathon {
public:
    /// Placement of the video that claims a day early.
    static constexpr const char* VideoPlacement = "daily_reward";
    /// Paid for a day whose main reward is owned already when the day has no alternative.
    static constexpr std::int32_t FallbackCoins = 100;

    struct Services {
        Infrastructure::Items::IItemsManager& items;
        const Infrastructure::ItemEntities::IItemEntityFactory& entities;
        DailyMarathonStorager& storager;
    };

    /// `progress` is null for a marathon the player has not started and that is no longer offered.
    DailyMarathon(std::int32_t marathonId, const DailyMarathonData& data, DailyMarathonInstancePlayerData* progress,
                  Services services);

    std::int32_t marathonId;
    /// Raised after any change of the progress (the manager stores it then).
    Engine::Event<DailyMarathon&> OnUpdated;

    /// New configuration data and progress; the day list is built again on next use.
    void Update(const DailyMarathonData& data, DailyMarathonInstancePlayerData* progress);

    bool HasProgress() const { return _progress != nullptr; }
    std::int32_t DaysCount() const { return static_cast<std::int32_t>(_data._dailyMarathonDaysSettingsMap.size()); }
    std::int64_t IntervalTime() const { return _data.settings.intervalTime; }
    /// The last claim time plus the interval.
    std::int64_t TimeNextReset() const;
    /// Seconds until the next free claim (negative once it is due).
    std::int64_t TimeUntilReset() const;
    /// The day to claim next.
    std::int32_t CurrentDay() const;
    bool IsRewardAvailable() const;
    bool IsRewardByAdAvailable() const;
    bool AllRewardsReceived() const;
    const std::vector<std::unique_ptr<DailyMarathonDay>>& MarathonRewards();
    /// The remaining time as "2 d.", "5 h. 30 min.", "40 s." with the localized units.
    std::string TimeUntilResetLocalized() const;
    static std::string FormatTimeLeft(std::int64_t seconds);

    /// Claims the next day when a free or video claim is allowed now; `byAd` changes nothing.
    void ClaimReward(bool byAd);
    /// Shows a rewarded video and claims the next day when it was watched to the end.
    void ClaimByAdReward();

private:
    bool HasNextDay() const;
    /// A last claim later than now (the device clock was set back) counts as made now: the wait
    /// starts again from the current clock rather than from a time the clock may never reach.
    void TreatFutureClaimAsNow() const;
    void BuildDays();
    static Infrastructure::Items::ItemParameters FreshCopy(const Infrastructure::Items::ItemParameters& reward);

    DailyMarathonData _data;
    DailyMarathonInstancePlayerData* _progress;
    Services _services;
    std::vector<std::unique_ptr<DailyMarathonDay>> _days;
    bool _daysBuilt = false;
};

}  // namespace Kestrum::Features::Marathon
