// The real program with the carousel layout, chosen as a remote value served by the test on
// 127.0.0.1: its autoplay builds the starter model, comes back to the carousel, unlocks the
// locked model the carousel shows next, starts it from there and builds it too.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "common/TempDirectory.h"
#include "support/LocalHttpServer.h"

namespace Kestrum::Tests {
namespace {

int RunCommand(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Quote(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

const std::filesystem::path Bin = KESTRUM_TEST_EXECUTABLE_DIR;

TEST(CarouselAutoplay, TwoModelsAreCompletedThroughTheCarousel) {
    LocalHttpServer server;
    server.Serve(
        "/remote", 200,
        nlohmann::json{{"lobby_config", {{"ConfigName", "carousel"}, {"LobbyVariantType", "VariantA"}}}}.dump());
    TempDirectory dir;
    const auto data = dir.Path() / "data";
    const auto log = dir.Path() / "play.log";
    const int exitCode =
        RunCommand("KESTRUM_REMOTE_CONFIG=" + server.BaseUrl() + "remote " + (Bin / "kestrum").string() +
                   " --no-render --seed 7 --data-dir " + Quote(data) +
                   " --autoplay --models 2 --frames 40000 --log-file " + Quote(log) + " >/dev/null 2>&1");
    const std::string logText = ReadFile(log);
    ASSERT_EQ(exitCode, 0) << logText.substr(logText.size() > 4000 ? logText.size() - 4000 : 0);
    std::size_t at = 0;
    for (const char* step :
         {"[LobbyFactory] The lobby uses VariantA", "[Autoplay] The model is complete",
          "[ScenesManager] Scene shown: Lobby", "[Autoplay] In the lobby",
          "[Autoplay] Unlocking the selected model in the lobby",
          "[Autoplay] Starting the selected model from the lobby", "[ScenesManager] Scene shown: Game",
          "[Autoplay] The model is complete", "[Autoplay] 2 of 2 models complete"}) {
        const std::size_t found = logText.find(step, at);
        ASSERT_NE(found, std::string::npos) << "missing after the previous step: " << step;
        at = found + 1;
    }

    const std::string inspect = dir.Path() / "inspect.txt";
    ASSERT_EQ(RunCommand((Bin / "kestrum-prefs-inspect").string() + " --data-dir " + Quote(data) +
                         " completed_models > " + Quote(inspect) + " 2>/dev/null"),
              0);
    // The starter model and the goldfish, unlocked in the carousel.
    EXPECT_NE(ReadFile(inspect).find("string: \"[60002,60015]\""), std::string::npos) << ReadFile(inspect);
}

}  // namespace
}  // namespace Kestrum::Tests
