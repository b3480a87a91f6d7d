// Autoplay in the lobby claims the daily marathon's first day: the real program on a fresh save
// plays the starter model, starts the next one from the lobby (which completes the lobby
// tutorial), and on its next visit to the lobby opens the daily rewards, claims day 0 through the
// window's button and goes on to the next model. The save then holds the claim and the coins.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "common/TempDirectory.h"

namespace Kestrum::Tests {
namespace {

std::string RunProgram(const std::string& command, int& exitCode) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

std::string Quote(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

TEST(DailyMarathonAutoplay, TheSecondLobbyVisitClaimsDayZeroThroughTheWindow) {
    const std::filesystem::path bin = KESTRUM_TEST_EXECUTABLE_DIR;
    TempDirectory dir;
    const auto data = dir.Path() / "data";
    const auto log = dir.Path() / "play.log";
    int exitCode = -1;
    RunProgram((bin / "kestrum").string() + " --no-render --data-dir " + Quote(data) +
                   " --autoplay --models 3 --frames 60000" + " --log-file " + Quote(log) + " >/dev/null 2>&1",
               exitCode);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    const std::string logText = text.str();
    ASSERT_EQ(exitCode, 0) << logText.substr(logText.size() > 4000 ? logText.size() - 4000 : 0);
    std::size_t at = 0;
    for (const char* step :
         {"[Autoplay] In the lobby", "[Autoplay] Starting the selected model from the lobby", "[Autoplay] In the lobby",
          "[Autoplay] Claimed day 0 of the daily marathon", "[Autoplay] Starting the selected model from the lobby",
          "[Autoplay] 3 of 3 models complete"}) {
        const std::size_t found = logText.find(step, at);
        ASSERT_NE(found, std::string::npos) << "missing after the previous step: " << step;
        at = found + 1;
    }
    EXPECT_EQ(logText.find("Claimed day 1"), std::string::npos);

    const std::string stored = RunProgram(
        (bin / "kestrum-prefs-inspect").string() + " --data-dir " + Quote(data) + " marathon_storage 2>/dev/null",
        exitCode);
    ASSERT_EQ(exitCode, 0);
    EXPECT_NE(stored.find(R"(\"lor\":0,\"rbad\":true,\"rget\":{\"0\":true})"), std::string::npos) << stored;
}

}  // namespace
}  // namespace Kestrum::Tests
