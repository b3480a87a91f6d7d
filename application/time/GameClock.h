#pragma once
// The game's "now" in whole Unix seconds: the time service's clock when one is registered (it does
// not move when the device clock is changed during play), else the device clock.
#include <cstdint>

namespace Kestrum::Infrastructure::Time {

class GameClock {
public:
    /// Whole seconds since 1970-01-01 UTC, truncated toward zero.
    static std::int64_t UnixSeconds();
};

}  // namespace Kestrum::Infrastructure::Time
