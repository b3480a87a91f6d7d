#pragma once
// The player's rank as stored under "PlayerRangStorage" (plain JSON, every member a 32-bit integer).
#include <cstdint>

#include "persistence/serialization/Json.h"

namespace Kestrum::Features::PlayerRank {

struct PlayerRankStorage {
    /// Position of the current rank in the ladder (0 = first).
    std::int32_t CurrentRankIndex = 0;
    /// Sets completed since the current rank was reached, 0 to its SetsRequired.
    std::int32_t SetsCollectedForCurrentRank = 0;
    /// Every set completed while the feature was on.
    std::int32_t TotalSets = 0;
};

void to_json(Infrastructure::Serialization::Json& json, const PlayerRankStorage& storage);
/// A member that is missing reads as 0; one that is not a 32-bit integer is logged and reads as 0,
/// so one bad member never costs the others.
void from_json(const Infrastructure::Serialization::Json& json, PlayerRankStorage& storage);

}  // namespace Kestrum::Features::PlayerRank
