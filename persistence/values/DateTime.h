/*
 * Holds points in time and durations as plain 64-bit tick counts and converts them to and from
 * seconds, Unix milliseconds and the system clock. The kind is only a label: no conversion here
 * shifts the ticks by a time zone.
 */
#pragma once
// Calendar time as ticks (100-nanosecond intervals since 0001-01-01 00:00) with a kind, and
// durations in the same ticks: the units the stored and configured time records use.
#include <chrono>
#include <cstdint>

namespace Kestrum::Infrastructure::Values {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

struct TimeSpan {
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;

    std::int64_t Ticks = 0;

    static constexpr TimeSpan FromSeconds(std::int64_t seconds) { return {seconds * TicksPerSecond}; }
    constexpr double TotalSeconds() const { return static_cast<double>(Ticks) / TicksPerSecond; }
    friend constexpr bool operator==(TimeSpan, TimeSpan) = default;
};

struct DateTime {
    /// Ticks of 1970-01-01 00:00.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    std::int64_t Ticks = 0;
    DateTimeKind Kind = DateTimeKind::Unspecified;

    // 1000 ms adds 10,000,000 ticks to the epoch, giving 621,355,968,010,000,000.
    static constexpr DateTime FromUnixMilliseconds(std::int64_t milliseconds, DateTimeKind kind = DateTimeKind::Utc) {
        return {UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, kind};
    }
    static DateTime UtcNow() {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        // The clock is cut to whole microseconds, ten ticks each, so the last digit of the ticks
        // is 0.
        return {UnixEpochTicks + std::chrono::duration_cast<std::chrono::microseconds>(now).count() * 10,
                DateTimeKind::Utc};
    }
    constexpr std::int64_t ToUnixMilliseconds() const {
        // Division drops the part below a millisecond, rounding towards 1970 on either side of it.
        return (Ticks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    }
    // Compares the kind as well, so equal ticks marked Utc and Local are unequal.
    friend constexpr bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace Kestrum::Infrastructure::Values
