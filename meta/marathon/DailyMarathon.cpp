/*
 * Leads a player through the numbered days of one marathon. The state of play is derived from the
 * progress record: the last obtained day gives the next one, and the last claim time plus the
 * interval tells whether it is free or needs a video. ClaimReward is the single place where a day
 * is paid out, and ClaimByAdReward ends there too. The list of days is built on first use, patched
 * by claims and dropped by Update. Clock times are Unix seconds.
 */
#include "meta/marathon/DailyMarathon.h"

#include "application/links/Links.h"
#include "application/time/GameClock.h"
#include "application/toolkit/TimerTextHelper.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "meta/marathon/DailyMarathonInstancePlayerData.h"
#include "meta/marathon/DailyMarathonStorager.h"
#include "persistence/itementities/IItemEntityFactory.h"
#include "persistence/items/AmountParameter.h"
#include "persistence/items/IItemsManager.h"
#include "persistence/items/ItemIds.h"
#include "persistence/items/ProgressParameter.h"
#include "services/advertising/AdvertisementManager.h"
#include "services/analytics/IAnalyticService.h"

namespace Kestrum::Features::Marathon {

using Infrastructure::Items::AmountParameter;
using Infrastructure::Items::ItemIds;
using Infrastructure::Items::ItemParameters;
using Infrastructure::Items::ItemParameterType;
using Infrastructure::Items::ProgressParameter;
using Infrastructure::Time::GameClock;
using Toolkit::TimerTextHelper;

// The progress record is not owned. Claims write straight into it, so it has to stay alive until
// Update supplies another.
DailyMarathon::DailyMarathon(std::int32_t marathonId, const DailyMarathonData& data,
                             DailyMarathonInstancePlayerData* progress, Services services)
    : marathonId(marathonId), _data(data), _progress(progress), _services(services) {}

// Destroys the day entries handed out by MarathonRewards, so pointers to them must not be kept
// across this call. The event comes last, when listeners can already fetch the new list.
void DailyMarathon::Update(const DailyMarathonData& data, DailyMarathonInstancePlayerData* progress) {
    _data = data;
    _progress = progress;
    _days.clear();
    _daysBuilt = false;
    OnUpdated.Raise(*this);
}

// With a last claim at 5000, a clock now at 2000 and an interval of 3600, the claim moves to 2000
// and the next free one is due at 5600. Unchanged, it would be due at 8600, a wait of 6600
// seconds. The correction is saved here because OnUpdated is not raised.
void DailyMarathon::TreatFutureClaimAsNow() const {
    if (!_progress) return;
    const std::int64_t now = GameClock::UnixSeconds();
    if (_progress->previousResetTime <= now) return;
    Engine::Log::Warning(
        "[DailyMarathon] Marathon {0}: the last claim at {1} is later than now ({2}); the device clock was set back, "
        "the claim counts as made now",
        marathonId, _progress->previousResetTime, now);
    _progress->previousResetTime = now;
    _services.storager.Save();
}

// Though const, this may correct and save the progress, and so may the availability checks built
// on it. Without progress it answers 0, a time long past, which is why those checks ask HasNextDay
// first.
std::int64_t DailyMarathon::TimeNextReset() const {
    if (!_progress) return 0;
    TreatFutureClaimAsNow();
    return _progress->previousResetTime + IntervalTime();
}

std::int64_t DailyMarathon::TimeUntilReset() const { return TimeNextReset() - GameClock::UnixSeconds(); }

// Days count from 0, so a last obtained day of 2 gives 3.
std::int32_t DailyMarathon::CurrentDay() const { return _progress ? _progress->lastObtainedReward + 1 : 0; }

// With 7 days the last number is 6. Once that is obtained CurrentDay is 7 and nothing is left to
// claim.
bool DailyMarathon::HasNextDay() const { return _progress && CurrentDay() <= DaysCount() - 1; }

bool DailyMarathon::IsRewardAvailable() const { return HasNextDay() && TimeUntilReset() <= 0; }

bool DailyMarathon::IsRewardByAdAvailable() const {
    // HasNextDay comes first because it also rules out a null _progress. A video only shortens a
    // running wait; once the wait is over the claim is free.
    return HasNextDay() && TimeUntilReset() > 0 && _progress->isRewardByAdAvailable;
}

// Also true without progress, when there is nothing to claim either.
bool DailyMarathon::AllRewardsReceived() const { return !HasNextDay(); }

const std::vector<std::unique_ptr<DailyMarathonDay>>& DailyMarathon::MarathonRewards() {
    if (!_daysBuilt) BuildDays();
    return _days;
}

void DailyMarathon::BuildDays() {
    // Set even when there is no progress, so the empty list is kept until Update resets the flag.
    _daysBuilt = true;
    _days.clear();
    if (!_progress) return;
    for (const auto& [number, day] : _data._dailyMarathonDaysSettingsMap) {
        std::optional<ItemParameters> alt = day.altRewardItemParams;
        std::optional<Infrastructure::ItemEntities::ItemEntity> altEntity;
        if (alt) altEntity = _services.entities.GetItemEntity(*alt);
        auto icon = day.rewardIconModel.get<Infrastructure::Assets::ImageReferenceModel>();
        auto altIcon = day.altRewardIconModel.get<Infrastructure::Assets::ImageReferenceModel>();
        auto entry = std::make_unique<DailyMarathonDay>(number, day.rewardItemParams,
                                                        _services.entities.GetItemEntity(day.rewardItemParams), alt,
                                                        altEntity, icon, altIcon, _services.items);
        // With a last obtained day of 1, days 0 and 1 are rewarded, day 2 is focused and later
        // days are neither.
        entry->isRewarded = _progress->lastObtainedReward >= number;
        entry->isFocused = number == _progress->lastObtainedReward + 1;
        auto mark = _progress->rewardReceiveMark.find(number);
        // A day without a mark counts as having its main reward; only a stored false says that the
        // alternative was given.
        entry->mainRewardReceived = mark == _progress->rewardReceiveMark.end() || mark->second;
        _days.push_back(std::move(entry));
    }
}

// Copies a configured reward for handing out. An amount is recreated with the same count, so later
// changes to the player's item can't alter the configuration.
ItemParameters DailyMarathon::FreshCopy(const ItemParameters& reward) {
    // The configured parameters are shared objects: the player's item gets its own.
    ItemParameters copy;
    copy.Id = reward.Id;
    bool hasAmount = false;
    for (const auto& parameter : reward.Parameters) {
        if (!parameter) continue;
        if (parameter->Type() == ItemParameterType::Amount) {
            hasAmount = true;
            copy.Parameters.push_back(
                std::make_shared<AmountParameter>(std::static_pointer_cast<AmountParameter>(parameter)->Count()));
        } else if (parameter->Type() != ItemParameterType::Progress) {
            // Other kinds keep pointing to the configured object. A configured progress is left
            // out, so a model does not inherit it and gets a new one below.
            copy.Parameters.push_back(parameter);
        }
    }
    // Anything that is not counted is a model: it starts unbuilt.
    if (!hasAmount) copy.Parameters.push_back(std::make_shared<ProgressParameter>());
    return copy;
}

void DailyMarathon::ClaimReward(bool /*byAd*/) {
    // Must be read before previousResetTime moves, because the wait would then be running again
    // and the claim would look like one made by video. The value also decides below whether a
    // video claim is allowed next.
    const bool free = IsRewardAvailable();
    if (!free && !IsRewardByAdAvailable()) return;
    // Never earlier than the last claim, so that a clock set back and forward again cannot shorten the wait.
    _progress->previousResetTime = std::max(_progress->previousResetTime, GameClock::UnixSeconds());
    const std::int32_t day = CurrentDay();
    // Fetched before lastObtainedReward changes. A list built here still shows the state before
    // the claim and is brought up to date below.
    const auto& days = MarathonRewards();
    // The list follows the map's ascending keys, so a day's number is also its position only if
    // the configured days run 0, 1, 2 and on without gaps.
    auto& entry = *days[static_cast<std::size_t>(day)];

    const bool main = !entry.GivesAlternative();
    ItemParameters reward = entry.reward;
    if (!main) {
        if (entry.altReward) {
            reward = *entry.altReward;
        } else {
            // An owned model and no alternative configured: coins instead, so the day still pays.
            reward = ItemParameters(ItemIds::Coins, {std::make_shared<AmountParameter>(FallbackCoins)});
            Engine::Log::Warning(
                "[DailyMarathon] Marathon {0}, day {1}: item {2} is owned and the day has no "
                "alternative reward; {3} coins are given instead",
                marathonId, day, entry.reward.Id, FallbackCoins);
        }
    }
    if (!_services.items.TryAddItem(FreshCopy(reward)))
        Engine::Log::Error("[DailyMarathon] Marathon {0}, day {1}: item {2} could not be added", marathonId, day,
                           reward.Id);

    // The list is not rebuilt after a claim, so the claimed day and the one after it are updated
    // in place.
    entry.SetState(true, false, main);
    // Remembers which reward was given, so that BuildDays can show the same choice later.
    _progress->rewardReceiveMark[day] = main;
    _progress->isRewardByAdAvailable = free;
    _progress->lastObtainedReward = day;
    if (static_cast<std::size_t>(day + 1) < days.size())
        days[static_cast<std::size_t>(day + 1)]->SetState(false, true, false);

    if (entry.reward.Id == ItemIds::Coins) {
        auto amount = entry.reward.Get<AmountParameter>(ItemParameterType::Amount);
        if (auto* analytics = Infrastructure::Links::FindLink<Meta::Analytics::IAnalyticService>())
            analytics->SendCustomData("Currency_earn",
                                      {{"Type", std::string("coin")},
                                       {"Place", std::string("daily")},
                                       {"Amount", static_cast<std::int64_t>(amount ? amount->Count() : 0)}});
    }
    // Raised once the record and the day entries agree, since listeners may read both.
    OnUpdated.Raise(*this);
}

void DailyMarathon::ClaimByAdReward() {
    auto* ads = Meta::Advertising::AdvertisementManager::Instance();
    if (!ads) {
        Engine::Log::Error("[DailyMarathon] No advertisement manager: the video claim can't be shown");
        return;
    }
    const std::int32_t id = marathonId;
    ads->TryShowRewarded(
        [this, id](bool aborted) {
            if (aborted) return;
            // The marathon belongs to the manager, which lives as long as the process.
            Engine::Log::Info("[DailyMarathon] Marathon {0}: the video was watched", id);
            // The conditions are checked again here. If the wait ran out during the video, the
            // claim counts as a free one and allows another video claim.
            ClaimReward(false);
        },
        nullptr, VideoPlacement);
}

std::string DailyMarathon::TimeUntilResetLocalized() const { return FormatTimeLeft(TimeUntilReset()); }

// Shows at most two units and drops the rest. In English units, 200000 seconds read "2 d.", 19800
// read "5 h. 30 min.", 150 read "2 min. 30 s." and 59 read "59 s."; a negative time counts as 0.
std::string DailyMarathon::FormatTimeLeft(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    constexpr std::int64_t Minute = 60, Hour = 3600, Day = 86400;
    if (seconds > Day) return Engine::Format("{0} {1}.", seconds / Day, TimerTextHelper::DayText());
    // Up to a whole day the hours are counted in full: 24 hours left reads "24 h. 0 min.", not "0 h.".
    if (seconds > 59 * Minute)
        return Engine::Format("{0} {1}. {2} {3}.", seconds / Hour, TimerTextHelper::HourText(),
                              (seconds % Hour) / Minute, TimerTextHelper::MinuteText());
    if (seconds > 59)
        return Engine::Format("{0} {1}. {2} {3}.", seconds / Minute, TimerTextHelper::MinuteText(), seconds % Minute,
                              TimerTextHelper::SecondText());
    return Engine::Format("{0} {1}.", seconds, TimerTextHelper::SecondText());
}

}  // namespace Kestrum::Features::Marathon
