#pragma once
// Durations as short clock texts: the two largest units of days, hours, minutes and seconds.
#include <string>

namespace Kestrum::Toolkit {

class TimerTextHelper {
public:
    /// "dd:hh" with days, else "hh:mm" with hours, else "mm:ss" (two digits each).
    static std::string GetTimerAsClock(double seconds);
    /// The same two units followed by their localized letters: "01d 02h", "05m 09s".
    static std::string GetTimerAsClockLocalizedWithChar(double seconds);

    /// The localized unit texts ("t_day", "t_hour", "t_minute", "t_second"), read on first use
    /// and again after every language change.
    static const std::string& DayText();
    static const std::string& HourText();
    static const std::string& MinuteText();
    static const std::string& SecondText();

private:
    static void EnsureUnitTexts();
    static void ReadUnitTexts();
};

}  // namespace Kestrum::Toolkit
