#pragma once
// The remote rank settings, "rank_feature_config": the feature switch and level settings that
// replace the authored ones, matched by rank index.
//   {"ConfigName": "...", "IsConfigEnabled": true, "IsFeatureEnabled": true,
//    "LevelConfigs": [{"RankIndex": 1, "SetsRequired": 10}]}
#include <optional>
#include <string>
#include <vector>

#include "meta/rank/RankData.h"

namespace Kestrum::Features::PlayerRank {

struct PlayerRankConfig {
    static constexpr const char* RemoteKey = "rank_feature_config";
    /// The shipped default of the remote value.
    static constexpr const char* DefaultResource = "LocalConfigs/PlayerRankLocalConfig";

    /// Descriptive only.
    std::string ConfigName;
    /// Apply LevelConfigs over the authored ladder.
    bool IsConfigEnabled = false;
    bool IsFeatureEnabled = false;
    std::vector<PlayerRankLevelConfig> LevelConfigs;

    /// The settings in `text`; a missing member keeps its default. Nullopt, with an error line
    /// naming `source`, when the text is not such an object. A level entry that is not an object
    /// of two integers, or asks for fewer than one set, is logged and left out.
    static std::optional<PlayerRankConfig> Parse(const std::string& text, const std::string& source);
};

}  // namespace Kestrum::Features::PlayerRank
