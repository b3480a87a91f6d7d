#pragma once
// One rank of the ladder as authored: its localized name, its icon and its level settings.
#include <cstdint>
#include <string>

namespace Kestrum::Features::PlayerRank {

/// What it takes to leave a rank.
struct PlayerRankLevelConfig {
    std::int32_t RankIndex = 0;
    /// Completed sets needed to leave the rank; at least 1.
    std::int32_t SetsRequired = 1;
};

struct RankData {
    /// Localization key of the rank's name.
    std::string localizationRankNameKey;
    /// Resource path of the rank's icon picture ("Textures/RankIcons/Rank01").
    std::string icon;
    PlayerRankLevelConfig LevelConfig;
};

}  // namespace Kestrum::Features::PlayerRank
