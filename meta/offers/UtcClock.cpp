/*
 * Converts between the device clock, DateTime ticks and ISO 8601 text. Both text directions go
 * through seconds since the Unix epoch plus a fraction in ticks, so a time written by ToIsoText is
 * read back by FromIsoText to the same tick.
 */
#include "meta/offers/UtcClock.h"

#include <chrono>
#include <cstdio>

#include "engine/core/Time.h"

namespace Kestrum::Meta::Offers {

using Infrastructure::Values::DateTime;
using Infrastructure::Values::DateTimeKind;
using Infrastructure::Values::TimeSpan;
namespace chrono = std::chrono;

DateTime UtcClock::Now() {
    // One microsecond is 10 ticks.
    return {DateTime::UnixEpochTicks + Engine::SystemClock::UtcNowMicroseconds() * 10, DateTimeKind::Utc};
}

// The kind of the time is not looked at and "Z" is written regardless, so callers have to pass
// UTC.
std::string UtcClock::ToIsoText(const DateTime& time) {
    const std::int64_t unixTicks = time.Ticks - DateTime::UnixEpochTicks;
    std::int64_t seconds = unixTicks / TimeSpan::TicksPerSecond;
    std::int64_t fraction = unixTicks % TimeSpan::TicksPerSecond;
    // Division rounds toward zero, so times before 1970 need a borrow: -1 tick gives 0 seconds and
    // fraction -1, corrected to -1 second and 9999999, which is 1969-12-31T23:59:59.9999999Z.
    if (fraction < 0) {
        fraction += TimeSpan::TicksPerSecond;
        --seconds;
    }
    const auto day = chrono::floor<chrono::days>(chrono::sys_seconds{chrono::seconds{seconds}});
    const chrono::year_month_day date{day};
    const chrono::hh_mm_ss clock{chrono::seconds{seconds} - day.time_since_epoch()};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%07lldZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()), static_cast<long long>(fraction));
    return text;
}

std::optional<DateTime> UtcClock::FromIsoText(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
    // sscanf needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second, &used) !=
        6)
        return std::nullopt;
    std::int64_t fraction = 0;
    std::size_t at = static_cast<std::size_t>(used);
    if (at < copy.size() && copy[at] == '.') {
        // Each digit is worth a tenth of the one before: ".25" adds 2 * 1,000,000 and 5 * 100,000,
        // giving 2,500,000 ticks. From the eighth digit on the scale is 0, so further digits are
        // accepted but add nothing.
        std::int64_t scale = TimeSpan::TicksPerSecond;
        for (++at; at < copy.size() && copy[at] >= '0' && copy[at] <= '9'; ++at) {
            scale /= 10;
            fraction += (copy[at] - '0') * scale;
        }
    }
    // The "Z" must be the very last character, so offsets such as +02:00 and trailing text are
    // refused.
    if (at + 1 != copy.size() || copy[at] != 'Z') return std::nullopt;
    const chrono::year_month_day date{chrono::year{year}, chrono::month{static_cast<unsigned>(month)},
                                      chrono::day{static_cast<unsigned>(day)}};
    // ok() also knows month lengths and leap years, so February 30 is refused here.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    const std::int64_t seconds =
        chrono::sys_days{date}.time_since_epoch() / chrono::seconds{1} + hour * 3600 + minute * 60 + second;
    return DateTime{DateTime::UnixEpochTicks + seconds * TimeSpan::TicksPerSecond + fraction, DateTimeKind::Utc};
}

}  // namespace Kestrum::Meta::Offers
