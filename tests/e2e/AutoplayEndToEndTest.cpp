// The whole game as a player meets it: the real program, started on a fresh data directory,
// plays the starter model through its own autoplay (real injected touches) to the end, and the
// save then says the model is completed. A frame limit that comes first ends the run, a failure
// only when the model had to be finished. Two runs with one seed repeat each other exactly.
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

// Runs the game and its preferences inspector as shell commands and judges them by what they leave
// behind: exit code, log, saved preferences, analytics events and pictures. Execute returns a
// ProgramRun when the command has ended, so files are read after the game has closed them. An
// exitCode of -1 means the command couldn't be started or didn't exit normally. Each run of the
// game gets its own TempDirectory, which keeps one run's save out of the next and has to be read
// before it goes out of scope.
struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

// Reads the pipe until the command closes its end and only then calls pclose, which waits for the
// exit. Closing earlier could cut off a command that is still writing.
ProgramRun Execute(const std::string& command) {
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = pclose(pipe);
    // pclose returns a wait status, from which the exit code has to be taken; a shell ended by a
    // signal has none and gives -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Gives an empty string for a file that can't be opened, so a missing log shows up as a text not
// found. Also used on pictures, whose bytes are compared as they are.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keeps spaces in a path from splitting it into two shell arguments. It relies on the path having
// no single quote itself.
std::string Quote(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

const std::filesystem::path Bin = KESTRUM_TEST_EXECUTABLE_DIR;

TEST(AutoplayEndToEnd, BuildsTheStarterModelFromAFreshSaveAndStoresItCompleted) {
    // Checked first, so that a program that wasn't built is reported as that and not as an odd
    // exit code.
    ASSERT_TRUE(std::filesystem::exists(Bin / "kestrum"));
    ASSERT_TRUE(std::filesystem::exists(Bin / "kestrum-prefs-inspect"));
    TempDirectory dir;
    // Only the parent exists at this point: the game has to create its own data directory.
    const auto data = dir.Path() / "data";
    const auto log = dir.Path() / "play.log";

    // The program's own output is thrown away, so play.output stays empty and the log file is the
    // record of the run.
    ProgramRun play = Execute((Bin / "kestrum").string() + " --headless --size 270x480 --data-dir " + Quote(data) +
                              " --autoplay --must-finish --frames 6000 --log-file " + Quote(log) + " >/dev/null 2>&1");
    const std::string logText = ReadFile(log);
    // Prints the end of a long log. The size check keeps the unsigned subtraction from wrapping: a
    // log of 10000 characters starts at 6000, one of 500 at 0.
    ASSERT_EQ(play.exitCode, 0) << logText.substr(logText.size() > 4000 ? logText.size() - 4000 : 0);
    EXPECT_NE(logText.find("[Autoplay] The model is complete"), std::string::npos);
    // Both ways of placing a brick were played.
    EXPECT_NE(logText.find("by tapping"), std::string::npos);
    EXPECT_NE(logText.find("by dragging"), std::string::npos);
    // The first model is the first rank-up: celebrated after the completion screen and closed.
    EXPECT_NE(logText.find("[Autoplay] Rank up: Apprentice (ui_rank_name_2)"), std::string::npos);
    EXPECT_NE(logText.find("[PlayerRankView] Rank-up closed"), std::string::npos);

    ProgramRun inspect = Execute((Bin / "kestrum-prefs-inspect").string() + " --data-dir " + Quote(data) +
                                 " completed_models tutorial_completed selected_model PlayerRangStorage 2>/dev/null");
    ASSERT_EQ(inspect.exitCode, 0);
    // The inspector shows a key both as a number and as a string; the list of models is stored as
    // a string alone.
    EXPECT_NE(inspect.output.find("completed_models\n  int: absent\n  string: \"[60002]\""), std::string::npos)
        << inspect.output;
    EXPECT_NE(inspect.output.find("tutorial_completed\n  int: 1"), std::string::npos) << inspect.output;
    // The next model not yet owned is selected for the lobby.
    EXPECT_NE(inspect.output.find("selected_model\n  int: 60015"), std::string::npos) << inspect.output;
    // The inspector escapes the quotes of the stored JSON, so the raw literal has the backslashes
    // in it. Index 1 goes with the rank the log calls ui_rank_name_2.
    EXPECT_NE(
        inspect.output.find(R"(string: "{\"CurrentRankIndex\":1,\"SetsCollectedForCurrentRank\":0,\"TotalSets\":1}")"),
        std::string::npos)
        << inspect.output;
}

TEST(AutoplayEndToEnd, ThreeModelsGoThroughTheLobbyWhereTheLaterOnesAreUnlockedOnTheShelves) {
    TempDirectory dir;
    const auto data = dir.Path() / "data";
    const auto log = dir.Path() / "play.log";
    ProgramRun play = Execute((Bin / "kestrum").string() + " --no-render --data-dir " + Quote(data) +
                              " --autoplay --models 3 --frames 60000 --log-file " + Quote(log) + " >/dev/null 2>&1");
    const std::string logText = ReadFile(log);
    // Exit code 0 is not enough here: without --must-finish a run stopped by its frame limit also
    // returns 0. The steps below, down to "3 of 3 models complete", prove that it got through.
    ASSERT_EQ(play.exitCode, 0) << logText.substr(logText.size() > 4000 ? logText.size() - 4000 : 0);
    // In this order: the first model, its completion screen left for the lobby, the lobby shown
    // and looked at, the next model unlocked on the shelves and started from there and built, twice.
    std::size_t at = 0;
    for (const char* step :
         {"[Autoplay] The model is complete", "[Autoplay] Back to the lobby", "[ScenesManager] Scene shown: Lobby",
          "[Autoplay] In the lobby", "[Autoplay] Unlocking the selected model on the shelves",
          "[Autoplay] Starting the selected model from the lobby", "[ScenesManager] Scene shown: Game",
          "[Autoplay] The model is complete", "[Autoplay] Unlocking the selected model on the shelves",
          "[Autoplay] Starting the selected model from the lobby", "[Autoplay] The model is complete",
          "[Autoplay] 3 of 3 models complete"}) {
        const std::size_t found = logText.find(step, at);
        ASSERT_NE(found, std::string::npos) << "missing after the previous step: " << step;
        // The next search starts past this match. "The model is complete" is listed three times
        // and so needs three separate lines in the log.
        at = found + 1;
    }

    // The second model was bought with the coins the first one earned.
    const std::string events = ReadFile(data / "Analytics" / "events.jsonl");
    const std::size_t earned = events.find(R"("event":"Currency_earn")");
    const std::size_t spent = events.find(R"("event":"Currency_spend")");
    ASSERT_NE(earned, std::string::npos) << events;
    ASSERT_NE(spent, std::string::npos) << events;
    // Compares the first earning with the first spending, as positions in a file that is written
    // in order of events.
    EXPECT_LT(earned, spent);
    // Searched from the first spending onwards, so the goldfish belongs to a purchase and not to
    // something earned before.
    EXPECT_NE(events.find(R"("Goods":"goldfish","Type":"coin")", spent), std::string::npos) << events;

    ProgramRun inspect = Execute((Bin / "kestrum-prefs-inspect").string() + " --data-dir " + Quote(data) +
                                 " completed_models tutorial_completed_2 2>/dev/null");
    ASSERT_EQ(inspect.exitCode, 0);
    // The starter model, then the two the lobby had selected next.
    EXPECT_NE(inspect.output.find("completed_models\n  int: absent\n  string: \"[60002,60015,60003]\""),
              std::string::npos)
        << inspect.output;
    EXPECT_NE(inspect.output.find("tutorial_completed_2\n  int: 1"), std::string::npos) << inspect.output;
}

TEST(AutoplayEndToEnd, WithColourSymbolsTurnedOnTheStarterModelIsBuiltAndTheSettingIsKept) {
    TempDirectory dir;
    const auto data = dir.Path() / "data";
    const auto log = dir.Path() / "play.log";
    const auto picture = dir.Path() / "symbols.png";
    ProgramRun play = Execute((Bin / "kestrum").string() + " --headless --size 270x480 --data-dir " + Quote(data) +
                              " --autoplay --must-finish --color-symbols --frames 6000 --screenshot " + Quote(picture) +
                              " --log-file " + Quote(log) + " >/dev/null 2>&1");
    const std::string logText = ReadFile(log);
    ASSERT_EQ(play.exitCode, 0) << logText.substr(logText.size() > 4000 ? logText.size() - 4000 : 0);
    EXPECT_NE(logText.find("[ApplicationStarter] Colour symbols turned on from the command line"), std::string::npos);
    EXPECT_NE(logText.find("[Autoplay] The model is complete"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(picture));
    ProgramRun inspect =
        Execute((Bin / "kestrum-prefs-inspect").string() + " --data-dir " + Quote(data) + " color_symbols 2>/dev/null");
    // Read back by a second program after the game has ended, so the setting was stored and wasn't
    // just in force for that run.
    ASSERT_EQ(inspect.exitCode, 0);
    EXPECT_NE(inspect.output.find("color_symbols\n  int: 1"), std::string::npos) << inspect.output;
}

TEST(AutoplayEndToEnd, AFrameLimitThatComesFirstStopsTheRunAndFailsItOnlyWhenTheModelMustBeFinished) {
    struct Case {
        const char* flags;
        int status;
        const char* line;
    };
    // The same 90 frames twice, far too few to build the model. The flag alone turns the status
    // from 0 to 1 and the log line from "Stopped" to "Stuck".
    for (const Case& c : {Case{"", 0, "[Autoplay] Stopped after 90 frames: "},
                          Case{" --must-finish", 1, "[Autoplay] Stuck after 90 frames: "}}) {
        // Made inside the loop, so the second case doesn't continue the first one's save.
        TempDirectory dir;
        const auto log = dir.Path() / "play.log";
        ProgramRun play =
            Execute((Bin / "kestrum").string() + " --no-render --data-dir " + Quote(dir.Path() / "data") +
                    " --autoplay" + c.flags + " --frames 90 --log-file " + Quote(log) + " >/dev/null 2>&1");
        EXPECT_EQ(play.exitCode, c.status) << c.flags;
        const std::string logText = ReadFile(log);
        EXPECT_NE(logText.find(c.line), std::string::npos) << logText;
    }
}

TEST(AutoplayEndToEnd, TheReadmeScreenshotCommandWritesAPictureOfTheBuildInProgress) {
    TempDirectory dir;
    const auto picture = dir.Path() / "game.png";
    ProgramRun play = Execute((Bin / "kestrum").string() + " --headless --data-dir " + Quote(dir.Path() / "data") +
                              " --autoplay --frames 1500 --screenshot " + Quote(picture) + " >/dev/null 2>&1");
    EXPECT_EQ(play.exitCode, 0);
    // A missing picture counts as 0 bytes; file_size would throw on it. The lower limit also turns
    // down a file that is there but nearly empty.
    EXPECT_GT(std::filesystem::exists(picture) ? std::filesystem::file_size(picture) : 0u, 10000u);
}

TEST(AutoplayEndToEnd, TwoRunsWithOneSeedEndInTheSameStateAndTheSamePicture) {
    struct Run {
        int exitCode = -1;
        std::string picture;
        std::string state;
        std::string seedLine;
    };
    // Plays one whole game and returns copies of what it left, since its directory is deleted when
    // the lambda returns.
    auto play = [](const std::string& seed) {
        TempDirectory dir;
        const auto data = dir.Path() / "data";
        const auto log = dir.Path() / "play.log";
        const auto picture = dir.Path() / "end.png";
        Run run;
        run.exitCode = Execute((Bin / "kestrum").string() + " --headless --size 270x480 --seed " + seed +
                               " --data-dir " + Quote(data) + " --autoplay --must-finish --frames 6000 --screenshot " +
                               Quote(picture) + " --log-file " + Quote(log) + " >/dev/null 2>&1")
                           .exitCode;
        run.picture = ReadFile(picture);
        run.state = Execute((Bin / "kestrum-prefs-inspect").string() + " --data-dir " + Quote(data) +
                            " item_storage completed_models selected_model tutorial_completed 2>/dev/null")
                        .output;
        const std::string logText = ReadFile(log);
        auto at = logText.find("[Engine] Seed: ");
        // From the marker to the end of its line. If no newline follows, the length is huge and
        // substr stops at the end of the text.
        if (at != std::string::npos) run.seedLine = logText.substr(at, logText.find('\n', at) - at);
        return run;
    };
    Run first = play("7"), second = play("7");
    // Two runs that failed alike would also match, so both must have finished before they are
    // compared.
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_EQ(second.exitCode, 0);
    EXPECT_NE(first.seedLine.find("Seed: 7"), std::string::npos) << first.seedLine;
    // Two missing pictures would both read as empty strings and pass as equal.
    EXPECT_FALSE(first.picture.empty());
    // Compared inside EXPECT_TRUE, so a difference prints a short message and not two pictures'
    // worth of bytes.
    EXPECT_TRUE(first.picture == second.picture) << "the two pictures differ";
    EXPECT_NE(first.state.find("60002"), std::string::npos) << first.state;
    EXPECT_EQ(first.state, second.state);
}

}  // namespace
}  // namespace Kestrum::Tests
