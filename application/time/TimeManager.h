#pragma once
#include <chrono>

namespace Kestrum::Infrastructure::Time {

/// The device's current Unix time.
class TimeManager {
public:
    /// 1970-01-01 00:00:00 UTC.
    static constexpr std::chrono::sys_seconds ZeroTimestampDateTime{};
    /// Whole seconds since ZeroTimestampDateTime on the device clock, truncated toward zero.
    static int CurrentUnixTime();
};

}  // namespace Kestrum::Infrastructure::Time
