#pragma once
// A player's progress through one marathon, as stored under "marathon_storage".
#include <cstdint>
#include <map>

#include "persistence/serialization/Json.h"

namespace Kestrum::Features::Marathon {

struct DailyMarathonInstancePlayerData {
    /// "prt": Unix seconds of the last claim (0 before the first).
    std::int64_t previousResetTime = 0;
    /// "lor": the day number claimed last (-1 before the first).
    std::int32_t lastObtainedReward = -1;
    /// "rbad": the next day may be claimed early by a video.
    bool isRewardByAdAvailable = false;
    /// "rget": per claimed day, whether the main reward (true) or the alternative (false) was given.
    std::map<std::int32_t, bool> rewardReceiveMark;
};

void to_json(Infrastructure::Serialization::Json& json, const DailyMarathonInstancePlayerData& data);
void from_json(const Infrastructure::Serialization::Json& json, DailyMarathonInstancePlayerData& data);

/// The whole stored map: member names are marathon ids.
struct DailyMarathonProgressMap {
    std::map<std::int32_t, DailyMarathonInstancePlayerData> marathons;
};

void to_json(Infrastructure::Serialization::Json& json, const DailyMarathonProgressMap& map);
void from_json(const Infrastructure::Serialization::Json& json, DailyMarathonProgressMap& map);

}  // namespace Kestrum::Features::Marathon
