#pragma once
// The authored ladder, the configuration asset "AssetsConfig/PlayerRankAssetsConfig":
//   {"RankData": [{"localizationRankNameKey": "ui_rank_name_1", "icon": "Textures/RankIcons/Rank01",
//                  "LevelConfig": {"RankIndex": 0, "SetsRequired": 1}}, ...]}
#include <vector>

#include "meta/rank/RankData.h"
#include "persistence/serialization/Json.h"

namespace Kestrum::Features::PlayerRank {

class PlayerRankAssetsConfig {
public:
    /// The ranks in authored order. A rank that can't be read is logged and left out; a
    /// requirement below one set is logged and read as one.
    static std::vector<RankData> Read(const nlohmann::json& asset);
};

}  // namespace Kestrum::Features::PlayerRank
