#pragma once
// What the advertisement manager asks of the player rank before it starts the ad SDK for a new
// player: whether the rank feature is on, the rank reached, and when the rank-up window closes.
// The rank feature registers it in ServicesProvider; without it the rank counts as switched off.
#include <cstdint>

#include "engine/core/Event.h"

namespace Kestrum::Infrastructure::Links {

class IPlayerRankGateLink {
public:
    virtual ~IPlayerRankGateLink() = default;
    virtual bool IsEnabled() = 0;
    virtual std::int32_t CurrentRankIndex() = 0;
    /// Raised when the rank-up window closes.
    Engine::Event<> OnRankUpClosed;
};

}  // namespace Kestrum::Infrastructure::Links
