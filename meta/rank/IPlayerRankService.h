#pragma once
// The player's rank: a ladder climbed by completing models ("sets").
#include <cstdint>

#include "meta/rank/PlayerRankDataUI.h"

namespace Kestrum::Features::PlayerRank {

class IPlayerRankService {
public:
    virtual ~IPlayerRankService() = default;
    /// The whole rank feature is on (remote "IsFeatureEnabled").
    virtual bool IsEnabled() const = 0;
    /// The stored rank index, read as the last rank when it lies beyond the ladder.
    virtual std::int32_t CurrentRankIndex() const = 0;
    /// What the rank view shows next.
    virtual const PlayerRankDataUI& DataUI() const = 0;
    /// One more completed model; a rank-up when the current rank's requirement is reached.
    virtual void AddCompletedSet() = 0;
    /// Nothing new to show: state Default, the current rank as both rank records.
    virtual void ResetDataUI() = 0;
};

}  // namespace Kestrum::Features::PlayerRank
