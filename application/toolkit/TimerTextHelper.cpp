/*
 * Formats a duration as its two largest useful units: days and hours, hours and minutes, or
 * minutes and seconds. The second form adds a localized unit text to each number. Those texts are
 * read on first use, shared by all calls, and read again when the localization changes.
 */
#include "application/toolkit/TimerTextHelper.h"

#include <cmath>
#include <cstdint>

#include "application/localization/LocalizationManager.h"
#include "engine/core/Format.h"

namespace Kestrum::Toolkit {
namespace {

// The two flags are separate because the subscription is made once, while the texts may have to be
// read several times.
struct Units {
    std::string day, hour, minute, second;
    bool read = false;
    bool subscribed = false;
};

// A local static is built at the first call, so the texts don't depend on the start-up order of
// other globals.
Units& CachedUnits() {
    static Units units;
    return units;
}

struct Parts {
    std::int64_t days, hours, minutes, seconds;
};

/// Whole units of a duration; negative durations count as none.
Parts Split(double seconds) {
    // Rounded down, so 59.9 seconds show as 59.
    const auto total = static_cast<std::int64_t>(std::floor(std::max(0.0, seconds)));
    // 93784 seconds split into 1 day, 2 hours, 3 minutes and 4 seconds; the remainders keep each
    // smaller unit below one of the next.
    return {total / 86400, (total / 3600) % 24, (total / 60) % 60, total % 60};
}

}  // namespace

std::string TimerTextHelper::GetTimerAsClock(double seconds) {
    const Parts p = Split(seconds);
    // Smaller units are dropped, not rounded: 1 day, 2 hours and 59 minutes give 01:02. The same
    // text can also mean hours and minutes or minutes and seconds.
    if (p.days > 0) return Engine::Format("{0:00}:{1:00}", p.days, p.hours);
    if (p.hours > 0) return Engine::Format("{0:00}:{1:00}", p.hours, p.minutes);
    return Engine::Format("{0:00}:{1:00}", p.minutes, p.seconds);
}

std::string TimerTextHelper::GetTimerAsClockLocalizedWithChar(double seconds) {
    const Parts p = Split(seconds);
    // The same choice of units as the plain clock; keep the two in step.
    if (p.days > 0) return Engine::Format("{0:00}{1} {2:00}{3}", p.days, DayText(), p.hours, HourText());
    if (p.hours > 0) return Engine::Format("{0:00}{1} {2:00}{3}", p.hours, HourText(), p.minutes, MinuteText());
    return Engine::Format("{0:00}{1} {2:00}{3}", p.minutes, MinuteText(), p.seconds, SecondText());
}

const std::string& TimerTextHelper::DayText() {
    // Must come before the read, as the cached text is empty until the first call. The returned
    // reference is to the shared string, whose content changes when the texts are read again.
    EnsureUnitTexts();
    return CachedUnits().day;
}
const std::string& TimerTextHelper::HourText() {
    EnsureUnitTexts();
    return CachedUnits().hour;
}
const std::string& TimerTextHelper::MinuteText() {
    EnsureUnitTexts();
    return CachedUnits().minute;
}
const std::string& TimerTextHelper::SecondText() {
    EnsureUnitTexts();
    return CachedUnits().second;
}

void TimerTextHelper::EnsureUnitTexts() {
    Units& units = CachedUnits();
    // Subscribed at most once, however often the texts are asked for; the handler overwrites the
    // cached texts in place.
    if (!units.subscribed) {
        units.subscribed = true;
        Infrastructure::Localization::LocalizationManager::LocalizationChanged.Subscribe([] { ReadUnitTexts(); });
    }
    // Runs again on each request until a read has found the localization initialized.
    if (!units.read) ReadUnitTexts();
}

void TimerTextHelper::ReadUnitTexts() {
    using Infrastructure::Localization::LocalizationManager;
    Units& units = CachedUnits();
    // The four texts are replaced together, so they come from the same read.
    units.day = LocalizationManager::Localize("t_day");
    units.hour = LocalizationManager::Localize("t_hour");
    units.minute = LocalizationManager::Localize("t_minute");
    units.second = LocalizationManager::Localize("t_second");
    // Before the tables are read the texts are placeholders: read them again once they are there.
    units.read = LocalizationManager::IsInitialized();
}

}  // namespace Kestrum::Toolkit
