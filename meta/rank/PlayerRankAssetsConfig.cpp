/*
 * Builds the rank ladder from its JSON asset, one entry at a time. Without a usable RankData list
 * the result is empty, after an error line.
 */
#include "meta/rank/PlayerRankAssetsConfig.h"

#include <exception>

#include "engine/core/Log.h"

namespace Kestrum::Features::PlayerRank {

std::vector<RankData> PlayerRankAssetsConfig::Read(const nlohmann::json& asset) {
    std::vector<RankData> ranks;
    if (!asset.is_object() || !asset.contains("RankData") || !asset["RankData"].is_array()) {
        Engine::Log::Error("[PlayerRankAssetsConfig] The ladder has no RankData list");
        return ranks;
    }
    for (const auto& entry : asset["RankData"]) {
        // The try sits inside the loop so that a bad entry costs only itself. RankIndex is kept as
        // written: if the middle of ranks 0, 1, 2 is dropped, positions 0 and 1 hold indices 0 and
        // 2.
        try {
            RankData rank;
            rank.localizationRankNameKey = entry.at("localizationRankNameKey").get<std::string>();
            // A missing icon gives an empty path, while the fields read with at() throw when
            // missing and drop the rank.
            rank.icon = entry.value("icon", std::string());
            const auto& level = entry.at("LevelConfig");
            rank.LevelConfig.RankIndex = level.at("RankIndex").get<std::int32_t>();
            rank.LevelConfig.SetsRequired = level.at("SetsRequired").get<std::int32_t>();
            if (rank.LevelConfig.SetsRequired < 1) {
                Engine::Log::Error("[PlayerRankAssetsConfig] Rank {0} asks for {1} sets; read as 1",
                                   rank.localizationRankNameKey, rank.LevelConfig.SetsRequired);
                rank.LevelConfig.SetsRequired = 1;
            }
            ranks.push_back(std::move(rank));
        } catch (const std::exception& e) {
            Engine::Log::Error("[PlayerRankAssetsConfig] A rank can't be read ({0}): {1}", e.what(), entry.dump());
        }
    }
    return ranks;
}

}  // namespace Kestrum::Features::PlayerRank
