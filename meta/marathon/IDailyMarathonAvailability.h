#pragma once
// What the lobby asks about a daily marathon before it offers its window on its own.
#include <cstdint>

namespace Kestrum::Meta::Marathon {

class IDailyMarathonAvailability {
public:
    virtual ~IDailyMarathonAvailability() = default;
    /// The marathon can be played (active, or already started by the player).
    virtual bool IsMarathonAvailable(std::int32_t marathonId) const = 0;
    /// One of its days can be claimed now.
    virtual bool HasRewardAvailable(std::int32_t marathonId) const = 0;
};

}  // namespace Kestrum::Meta::Marathon
