// The whole game as a player meets it: the real program, started on a fresh data directory,
// plays the starter model through its own autoplay (real injected touches) to the end, and the
// save then says the model is completed. A frame limit that comes first ends the run with a
// failure status and a line saying where it got stuck.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "common/TempDirectory.h"

namespace Kestrum::Tests {
namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

ProgramRun Execute(const std::string& command) {
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Quote(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

const std::filesystem::path Bin = KESTRUM_TEST_EXECUTABLE_DIR;

TEST(AutoplayEndToEnd, BuildsTheStarterModelFromAFreshSaveAndStoresItCompleted) {
    ASSERT_TRUE(std::filesystem::exists(Bin / "kestrum"));
    ASSERT_TRUE(std::filesystem::exists(Bin / "kestrum-prefs-inspect"));
    TempDirectory dir;
    const auto data = dir.Path() / "data";
    const auto log = dir.Path() / "play.log";

    ProgramRun play = Execute((Bin / "kestrum").string() + " --headless --size 270x480 --data-dir " + Quote(data) + " --autoplay --frames 6000 --log-file " +
                       Quote(log) + " >/dev/null 2>&1");
    const std::string logText = ReadFile(log);
    ASSERT_EQ(play.exitCode, 0) << logText.substr(logText.size() > 4000 ? logText.size() - 4000 : 0);
    EXPECT_NE(logText.find("[Autoplay] The model is complete"), std::string::npos);
    // Both ways of placing a brick were played.
    EXPECT_NE(logText.find("by tapping"), std::string::npos);
    EXPECT_NE(logText.find("by dragging"), std::string::npos);

    ProgramRun inspect = Execute((Bin / "kestrum-prefs-inspect").string() + " --data-dir " + Quote(data) +
                          " completed_models tutorial_completed selected_model 2>/dev/null");
    ASSERT_EQ(inspect.exitCode, 0);
    EXPECT_NE(inspect.output.find("completed_models\n  int: absent\n  string: \"[60002]\""), std::string::npos) << inspect.output;
    EXPECT_NE(inspect.output.find("tutorial_completed\n  int: 1"), std::string::npos) << inspect.output;
    // The next model not yet owned is selected for the lobby.
    EXPECT_NE(inspect.output.find("selected_model\n  int: 60003"), std::string::npos) << inspect.output;
}

TEST(AutoplayEndToEnd, TwoModelsGoThroughTheCompletionScreenIntoTheLobbyWhichStartsTheNextOne) {
    TempDirectory dir;
    const auto data = dir.Path() / "data";
    const auto log = dir.Path() / "play.log";
    ProgramRun play = Execute((Bin / "kestrum").string() + " --no-render --data-dir " + Quote(data) +
                              " --autoplay --models 2 --frames 30000 --log-file " + Quote(log) + " >/dev/null 2>&1");
    const std::string logText = ReadFile(log);
    ASSERT_EQ(play.exitCode, 0) << logText.substr(logText.size() > 4000 ? logText.size() - 4000 : 0);
    // In this order: the first model, its completion screen left for the lobby, the lobby shown
    // and looked at, the next model started from there and built.
    std::size_t at = 0;
    for (const char* step : {"[Autoplay] The model is complete", "[Autoplay] Back to the lobby", "[ScenesManager] Scene shown: Lobby",
                             "[Autoplay] In the lobby", "[Autoplay] Starting the selected model from the lobby",
                             "[ScenesManager] Scene shown: Game", "[Autoplay] The model is complete", "[Autoplay] 2 of 2 models complete"}) {
        const std::size_t found = logText.find(step, at);
        ASSERT_NE(found, std::string::npos) << "missing after the previous step: " << step;
        at = found + 1;
    }

    ProgramRun inspect = Execute((Bin / "kestrum-prefs-inspect").string() + " --data-dir " + Quote(data) +
                                 " completed_models tutorial_completed_2 2>/dev/null");
    ASSERT_EQ(inspect.exitCode, 0);
    EXPECT_NE(inspect.output.find("completed_models\n  int: absent\n  string: \"[60002,60003]\""), std::string::npos) << inspect.output;
    EXPECT_NE(inspect.output.find("tutorial_completed_2\n  int: 1"), std::string::npos) << inspect.output;
}

TEST(AutoplayEndToEnd, AFrameLimitThatComesFirstFailsAndSaysWhereItGotStuck) {
    TempDirectory dir;
    const auto log = dir.Path() / "play.log";
    ProgramRun play = Execute((Bin / "kestrum").string() + " --no-render --data-dir " + Quote(dir.Path() / "data") +
                       " --autoplay --frames 90 --log-file " + Quote(log) + " >/dev/null 2>&1");
    EXPECT_EQ(play.exitCode, 1);
    const std::string logText = ReadFile(log);
    EXPECT_NE(logText.find("[Autoplay] Stuck after 90 frames: "), std::string::npos) << logText;
}

}  // namespace
}  // namespace Kestrum::Tests
