#pragma once
// What the rank view has to show next: nothing new, a step of progress, or a rank-up.
#include <cstdint>
#include <memory>

#include "meta/rank/PlayerRankStorage.h"
#include "meta/rank/RankData.h"

namespace Kestrum::Features::PlayerRank {

enum class PlayerRankStateUI : std::int32_t { Default = 0, ProgressOnly = 1, RankUp = 2 };

struct PlayerRankDataUI {
    PlayerRankStateUI State = PlayerRankStateUI::Default;
    /// The live stored record.
    std::shared_ptr<PlayerRankStorage> StorageData;
    /// The rank the player was in before the last change.
    RankData CurrentRankData;
    /// The rank the player is in now (the same as CurrentRankData without a rank-up).
    RankData NextRankData;
};

}  // namespace Kestrum::Features::PlayerRank
