#pragma once
// Configuration "newbee_marathon": the ladders of daily rewards. Icons are kept as the image
// references they arrive as ({"label", "asset"}); the marathon's views resolve them.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "persistence/items/ItemParameters.h"
#include "persistence/serialization/Json.h"

namespace Kestrum::Features::Marathon {

struct DailyMarathonSettings {
    /// Seconds to wait after a claim ("it").
    std::int64_t intervalTime = 0;
};

struct DailyMarathonDayData {
    Infrastructure::Items::ItemParameters rewardItemParams;  ///< "r": main reward
    std::optional<Infrastructure::Items::ItemParameters>
        altRewardItemParams;                                 ///< "ar": given instead when the main one is owned
    Infrastructure::Serialization::Json rewardIconModel;     ///< "ri"
    Infrastructure::Serialization::Json altRewardIconModel;  ///< "ari"
};

struct DailyMarathonData {
    std::int32_t id = 0;          ///< "id"
    bool isActive = false;        ///< "a"
    std::string lkeyName;         ///< "n": localization key of the name
    std::string lkeyDescription;  ///< "d": localization key of the description
    std::map<std::int32_t, DailyMarathonDayData> _dailyMarathonDaysSettingsMap;  ///< "r": by day number from 0
    DailyMarathonSettings settings;                                              ///< "s"
};

struct DailyMarathonConfig {
    std::map<std::int32_t, DailyMarathonData> _mararthonsSettings;  ///< "m": by marathon id
};

void from_json(const Infrastructure::Serialization::Json& j, DailyMarathonSettings& settings);
void from_json(const Infrastructure::Serialization::Json& j, DailyMarathonDayData& day);
void from_json(const Infrastructure::Serialization::Json& j, DailyMarathonData& marathon);
void from_json(const Infrastructure::Serialization::Json& j, DailyMarathonConfig& config);
/// Why a downloaded "newbee_marathon" may not replace the one in use (not this configuration, a
/// reward amount outside the content range, a claim interval outside 0 to 31 days); nothing when it may.
std::optional<std::string> CheckDownload(const Infrastructure::Serialization::Json& j,
                                         const DailyMarathonConfig& config);

}  // namespace Kestrum::Features::Marathon
