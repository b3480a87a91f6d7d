#pragma once
// Configuration "newbee_marathon": the ladders of daily rewards. Rewards and icons are kept as the
// JSON documents they arrive as (item parameters and image references); the marathon reads them.
#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace Kestrum::Features::Marathon {

struct DailyMarathonSettings {
    /// Seconds to wait after a claim ("it").
    std::int64_t intervalTime = 0;
};

struct DailyMarathonDayData {
    nlohmann::json rewardItemParams;     ///< "r": main reward
    nlohmann::json altRewardItemParams;  ///< "ar": reward given instead when the main one is owned; may be null
    nlohmann::json rewardIconModel;      ///< "ri"
    nlohmann::json altRewardIconModel;   ///< "ari"
};

struct DailyMarathonData {
    std::int32_t id = 0;           ///< "id"
    bool isActive = false;         ///< "a"
    std::string lkeyName;          ///< "n": localization key of the name
    std::string lkeyDescription;   ///< "d": localization key of the description
    std::map<std::int32_t, DailyMarathonDayData> _dailyMarathonDaysSettingsMap;  ///< "r": by day number from 0
    DailyMarathonSettings settings;  ///< "s"
};

struct DailyMarathonConfig {
    std::map<std::int32_t, DailyMarathonData> _mararthonsSettings;  ///< "m": by marathon id
};

void from_json(const nlohmann::json& j, DailyMarathonSettings& settings);
void from_json(const nlohmann::json& j, DailyMarathonDayData& day);
void from_json(const nlohmann::json& j, DailyMarathonData& marathon);
void from_json(const nlohmann::json& j, DailyMarathonConfig& config);

}  // namespace Kestrum::Features::Marathon
