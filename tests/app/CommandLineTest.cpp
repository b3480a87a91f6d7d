// The game's command line: its options, the seed, the listing of scenes for an unknown one, the
// help text and the version taken from the build's project version.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "engine/app/Application.h"
#include "engine/app/EngineOptions.h"

namespace Kestrum::Tests {
namespace {

using Engine::ParseCommandLine;

// The program name goes in front because a parser of argc and argv expects it there, so callers
// pass only the options: Parse({"--seed", "5"}) hands over three entries. The vector is taken by
// value, so the insert changes a local copy.
Engine::CommandLineResult Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "kestrum");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

// Runs the command through the shell and collects what it writes to standard output; a command
// that also wants its error output adds 2>&1 itself. The exit code stays -1 when the pipe can't be
// opened, and is -1 too when the program ended by a signal.
ProgramRun Execute(const std::string& command) {
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    // Only after reading to the end: pclose waits for the program, and closing the pipe early
    // could cut off one that is still writing.
    const int status = pclose(pipe);
    // The status is packed, not the exit code itself: on Linux an exit code of 2 arrives as 512.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

const std::filesystem::path Bin = KESTRUM_TEST_EXECUTABLE_DIR;

TEST(CommandLine, TheSeedIsAWholeNumberAndAbsentUnlessGiven) {
    EXPECT_FALSE(Parse({"--headless"}).options.seed);
    // The largest value 64 unsigned bits can hold, 2^64 - 1; the last of the refused values below
    // is one more.
    auto given = Parse({"--seed", "18446744073709551615"});
    ASSERT_TRUE(given.ok);
    EXPECT_EQ(given.options.seed, 18446744073709551615ULL);
    // A sign, no digits, nothing at all, a digit string with a tail, and an overflow: each must be
    // refused as a whole, with an error that names the option.
    for (const char* bad : {"-1", "x", "", "12a", "18446744073709551616"}) {
        auto parsed = Parse({"--seed", bad});
        EXPECT_FALSE(parsed.ok) << bad;
        EXPECT_NE(parsed.error.find("--seed"), std::string::npos) << bad;
    }
    EXPECT_FALSE(Parse({"--seed"}).ok);
    EXPECT_TRUE(Parse({"--autoplay", "--must-finish"}).options.mustFinish);
    EXPECT_FALSE(Parse({"--autoplay"}).options.colorSymbols);
    EXPECT_TRUE(Parse({"--autoplay", "--color-symbols"}).options.colorSymbols);
}

TEST(CommandLine, AnUnknownSceneIsRefusedWithTheListOfRegisteredScenes) {
    ProgramRun run =
        Execute((Bin / "kestrum").string() + " --no-render --data-dir /tmp/kestrum-unknown-scene --scene nosuch 2>&1");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("there is no scene nosuch"), std::string::npos) << run.output;
    // The line breaks and the indent make the name stand alone on its line, so "Game" can't be
    // found inside a longer name or the error message.
    for (const char* name : {"ApplicationStarter", "Lobby", "Game", "gallery", "completion"})
        EXPECT_NE(run.output.find(std::string("\n  ") + name + "\n"), std::string::npos) << name << " is not listed:\n"
                                                                                         << run.output;
    std::filesystem::remove_all("/tmp/kestrum-unknown-scene");
}

TEST(CommandLine, TheHelpNamesEveryOptionTheGameReads) {
    ProgramRun run = Execute((Bin / "kestrum").string() + " --help");
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option :
         {"--headless", "--no-render", "--data-dir", "--frames", "--log-file", "--screenshot", "--fps", "--scene",
          "--autoplay", "--must-finish", "--seed", "--size", "--color-symbols", "--help"})
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
}

TEST(CommandLine, TheVersionIsTheProjectVersionOfTheBuild) {
    std::ifstream cmake(std::filesystem::path(KESTRUM_SOURCE_DIR) / "CMakeLists.txt");
    std::stringstream text;
    text << cmake.rdbuf();
    std::smatch match;
    // Kept in a named string because the match holds iterators into it, and they are read after
    // the search.
    const std::string s = text.str();
    // The group takes the digits and dots after VERSION: "project(abc VERSION 1.2.3" gives
    // "1.2.3".
    ASSERT_TRUE(std::regex_search(s, match, std::regex(R"(project\(\w+ VERSION ([0-9.]+))")));
    EXPECT_EQ(Engine::Application::version(), match[1].str());
}

}  // namespace
}  // namespace Kestrum::Tests
