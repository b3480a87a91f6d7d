/*
 * Checks how a number of seconds becomes a two-part clock, first with plain digits and then with
 * unit letters from the current language. The two largest units are chosen by size, and smaller
 * ones are cut off, not rounded.
 */
#include <gtest/gtest.h>

#include "application/localization/LocalizationManager.h"
#include "application/toolkit/TimerTextHelper.h"

using Kestrum::Toolkit::TimerTextHelper;

TEST(TimerTextHelperTest, ClockShowsTheTwoLargestUnits) {
    struct Case {
        double seconds;
        const char* clock;
    };
    // 90000 is 86400 + 3600, hence one day and one hour. 59.9 stays at 59, and a negative time
    // shows as zero.
    const Case cases[] = {
        {3725, "01:02"},                                     // 1 h 2 min 5 s: hours and minutes
        {59, "00:59"},                                       // under a minute: minutes and seconds
        {90000, "01:01"},                                    // 1 day 1 h: days and hours
        {0, "00:00"},     {3600, "01:00"}, {59.9, "00:59"},  // whole seconds only
        {-5, "00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimerTextHelper::GetTimerAsClock(c.seconds), c.clock) << c.seconds;
}

TEST(TimerTextHelperTest, LocalizedClockUsesTheUnitLettersAndFollowsTheLanguage) {
    using Kestrum::Infrastructure::Localization::LocalizationManager;
    LocalizationManager::Initialize("English");
    LocalizationManager::SetLanguage("English");
    EXPECT_EQ(TimerTextHelper::GetTimerAsClockLocalizedWithChar(3725), "01h 02m");
    EXPECT_EQ(TimerTextHelper::GetTimerAsClockLocalizedWithChar(90000), "01d 01h");
    EXPECT_EQ(TimerTextHelper::GetTimerAsClockLocalizedWithChar(65), "01m 05s");
    // The same call now gives other letters, so they are looked up on each call.
    LocalizationManager::SetLanguage("German");
    EXPECT_EQ(TimerTextHelper::GetTimerAsClockLocalizedWithChar(3725), "01Std 02Min");
    // The language is shared by the whole process, so it is set back for later tests.
    LocalizationManager::SetLanguage("English");
}
