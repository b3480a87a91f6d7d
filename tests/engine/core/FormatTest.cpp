/*
 * Compares formatted text with the expected strings for .NET-style placeholders, and checks that a
 * log capture keeps the level and text of messages.
 */
#include <gtest/gtest.h>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

using Kestrum::Engine::Format;

TEST(Format, NumberedPlaceholdersAndPatterns) {
    struct Case {
        std::string got;
        std::string want;
    };
    // A tie rounds away from zero, so 0.25 with one decimal gives 0.3. A placeholder without an
    // argument, such as {5}, stays as written, and doubled braces become single ones.
    const Case cases[] = {
        {Format("[ServicesProvider] Can't get service {0}!", "Kestrum.IFoo"),
         "[ServicesProvider] Can't get service Kestrum.IFoo!"},
        {Format("{1} then {0}", 1, 2), "2 then 1"},
        {Format("{0:00}:{1:00}", 1, 15), "01:15"},
        {Format("{0:0.00}", 2.5), "2.50"},
        {Format("{0:F1}", 0.25f), "0.3"},
        {Format("{0}", 0.1f), "0.1"},
        {Format("{0}", 3.0), "3"},
        {Format("{0}", true), "True"},
        {Format("{0,4}|{1,-3}|", 7, "a"), "   7|a  |"},
        {Format("{{0}} {5}", 1), "{0} {5}"},
        {Format("{0:N0}", 1234567), "1,234,567"},
        {Format("{0:00}", -3), "-03"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Log, CaptureSeesLevelsAndText) {
    using namespace Kestrum::Engine;
    LogCapture capture;
    Log::Warning("[Thing] warn {0}", 1);
    Log::Error("[Thing] broke");
    EXPECT_TRUE(capture.Contains("warn 1", LogLevel::Warning));
    EXPECT_FALSE(capture.Contains("warn 1", LogLevel::Error));
    // Count takes no level here, so the warning and the error are both included.
    EXPECT_EQ(capture.Count("[Thing]"), 2);
}
