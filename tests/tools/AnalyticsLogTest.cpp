// The maintainer's look at the analytics of a data directory: the real tool run on events stored
// the game's way.
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "common/TempDirectory.h"
#include "services/analytics/AnalyticsRecorder.h"

namespace Kestrum::Tests {
namespace {

using Meta::Analytics::AnalyticsRecorder;

// Hands the whole line to the shell, so callers must quote paths themselves. The tool's error
// stream is dropped, which leaves only the report for an exact comparison. When the pipe can't be
// opened, `exitCode` keeps the caller's value; a tool ended by a signal gives -1.
std::string RunAnalyticsLog(const std::string& arguments, int& exitCode) {
    const auto tool = std::filesystem::path(KESTRUM_TEST_EXECUTABLE_DIR) / "kestrum-analytics-log";
    std::string output;
    FILE* pipe = popen((tool.string() + " " + arguments + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // pclose waits for the tool and returns a wait status, which has to be unpacked before it can
    // be compared with an exit code. It comes after the read loop has reached the end, because
    // closing the pipe earlier could cut the tool off while it is still writing.
    const int status = pclose(pipe);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

TEST(AnalyticsLog, PrintsTheEventsAsATableAndSummarisesTheGame) {
    TempDirectory dir;
    {
        // The store lives in its own block, so it is destroyed before the tool reads the same
        // directory.
        Meta::Analytics::AnalyticsEventStore store(dir.Path() / "Analytics", 3, 1 << 20);
        std::string error;
        ASSERT_TRUE(store.Open(error)) << error;
        const std::int64_t t = 1714000000123;  // 2024-04-24 23:06:40.123 UTC
        // `offset` is in milliseconds after `t`: 61000 moves 23:06:40.123 to 23:07:41.123. A
        // failed ASSERT in here leaves only the lambda, so the remaining events are still added.
        auto add = [&](const char* name, std::vector<AnalyticsRecorder::Parameter> params, std::int64_t offset) {
            ASSERT_TRUE(store.Append(AnalyticsRecorder::FormatEvent(name, t + offset, params)));
        };
        add("InstallerName", {{"Source", std::string("unknown")}, {"Version", std::string("1.0.0")}}, 0);
        add("Start_model",
            {{"Name", std::string("Duck")}, {"Number", std::int64_t{1}}, {"Rebuild", std::string("False")}}, 1000);
        add("Complete_model", {{"Name", std::string("Duck")}, {"Number", std::int64_t{1}}}, 61000);
        add("Video_Ads_Watch", {{"AdType", std::string("rewarded")}, {"Result", std::string("watched")}}, 62000);
        // A canceled video gets a row but doesn't count as watched, so two ad events give a total
        // of 1.
        add("Video_Ads_Watch", {{"AdType", std::string("rewarded")}, {"Result", std::string("canceled")}}, 63000);
        add("Currency_spend",
            {{"Type", std::string("coin")}, {"Goods", std::string("castle")}, {"Amount", std::int64_t{300}}}, 64000);
        // Counts as a purchase because of its place, shop_ads. Together with the spend above it
        // makes 2; the coins earned at FinishLevel below add nothing.
        add("Currency_earn",
            {{"Type", std::string("gem")}, {"Place", std::string("shop_ads")}, {"Amount", std::int64_t{5}}}, 65000);
        add("Currency_earn",
            {{"Type", std::string("coin")}, {"Place", std::string("FinishLevel")}, {"Amount", std::int64_t{50}}},
            66000);
        // Stored like the others but not JSON, so the report counts it as unreadable and gives it
        // no row: nine lines appended, eight events printed.
        ASSERT_TRUE(store.Append("not an event"));
    }
    int exitCode = -1;
    const std::string output = RunAnalyticsLog("'" + dir.Path().string() + "'", exitCode);
    EXPECT_EQ(exitCode, 0);
    // The first column is as wide as the longest event name, Video_Ads_Watch with 15 characters,
    // and two spaces follow it. A longer name among the events would shift every row of this text.
    EXPECT_EQ(output,
              "event            time (UTC)               parameters\n"
              "InstallerName    2024-04-24 23:06:40.123  Source=\"unknown\" Version=\"1.0.0\"\n"
              "Start_model      2024-04-24 23:06:41.123  Name=\"Duck\" Number=1 Rebuild=\"False\"\n"
              "Complete_model   2024-04-24 23:07:41.123  Name=\"Duck\" Number=1\n"
              "Video_Ads_Watch  2024-04-24 23:07:42.123  AdType=\"rewarded\" Result=\"watched\"\n"
              "Video_Ads_Watch  2024-04-24 23:07:43.123  AdType=\"rewarded\" Result=\"canceled\"\n"
              "Currency_spend   2024-04-24 23:07:44.123  Type=\"coin\" Goods=\"castle\" Amount=300\n"
              "Currency_earn    2024-04-24 23:07:45.123  Type=\"gem\" Place=\"shop_ads\" Amount=5\n"
              "Currency_earn    2024-04-24 23:07:46.123  Type=\"coin\" Place=\"FinishLevel\" Amount=50\n"
              "\n"
              "8 events\n"
              "models started:   1\n"
              "models completed: 1\n"
              "ads watched:      1\n"
              "purchases:        2\n"
              "unreadable lines: 1\n");

    // `exitCode` still holds 0 from the first run, so the expected 1 can only come from this one.
    RunAnalyticsLog("'" + (dir.Path() / "nowhere").string() + "'", exitCode);
    EXPECT_EQ(exitCode, 1);
}

}  // namespace
}  // namespace Kestrum::Tests
