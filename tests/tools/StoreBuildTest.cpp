// The readable store under tools/store and the tool that makes the shipped shop configuration of
// it: the shipped file is exactly what the readable one makes, and a store with an offer the game
// would leave out fails the build with the offer named and nothing written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "common/TempDirectory.h"

namespace Kestrum::Tests {
namespace {

using nlohmann::json;

// The source tree's path is fixed when the test is compiled, and the tree must still be there when
// it runs.
const std::filesystem::path Source = KESTRUM_SOURCE_DIR;

struct ToolRun {
    int exitCode = -1;
    std::string output;
};

// Merges the error stream into the output, since the tests search it for the tool's messages. If
// the pipe can't be opened the result keeps exit code -1, which matches neither the success nor
// the failure the tests expect.
ToolRun RunStoreBuild(const std::filesystem::path& store, const std::filesystem::path& content) {
    const auto tool = std::filesystem::path(KESTRUM_TEST_EXECUTABLE_DIR) / "kestrum-store-build";
    ToolRun run;
    FILE* pipe = popen((tool.string() + " '" + store.string() + "' '" + content.string() + "' 2>&1").c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

/// A content folder with the catalogue and the item looks the tool checks against.
std::filesystem::path ContentCopy(const TempDirectory& dir) {
    // StoreConfigCommon.json is deliberately not among the copied files: if it exists afterwards,
    // the tool wrote it. copy_file throws when the target is already there, so each directory can
    // take this copy only once.
    const auto content = dir.Path() / "content";
    for (const char* file : {"LocalConfigs/ModelsLocalConfig.json", "ScriptableConfigs/ItemsVisualParameters.json"}) {
        std::filesystem::create_directories((content / file).parent_path());
        std::filesystem::copy_file(Source / "content" / file, content / file);
    }
    return content;
}

// A missing or malformed file makes the parse throw, which fails the test that asked for it.
json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return json::parse(in);
}

TEST(StoreBuild, TheShippedStoreIsWhatTheReadableOneMakes) {
    TempDirectory dir;
    const auto content = ContentCopy(dir);
    const ToolRun run = RunStoreBuild(Source / "tools/store/store.json", content);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The number is that of the readable store, so adding or removing an offer there means
    // changing it here too.
    EXPECT_NE(run.output.find("(14 offers)"), std::string::npos) << run.output;
    // Compares parsed values, so indentation and the order of keys don't matter, while the order
    // within arrays does.
    EXPECT_EQ(ReadJson(content / "ScriptableConfigs/StoreConfigCommon.json"),
              ReadJson(Source / "content/ScriptableConfigs/StoreConfigCommon.json"))
        << "run kestrum-store-build tools/store/store.json content";
}

TEST(StoreBuild, AnOfferTheGameWouldLeaveOutFailsTheBuildAndNothingIsWritten) {
    struct Case {
        json offer;
        const char* says;
    };
    // In these initialisers a brace list made up only of pairs that start with a string becomes a
    // JSON object, and other lists become arrays. The extra braces around what an offer gives
    // therefore matter: they make a list of items.
    const Case cases[] = {
        {{{"id", 7}, {"gives", {{{"model", "Flying saucer"}}}}, {"price", {{"coins", 10}}}},
         "no model of the catalogue is called \"Flying saucer\""},
        {{{"id", 7}, {"gives", {{{"model", 69999}}}}, {"price", {{"coins", 10}}}}, "unknown item 69999"},
        {{{"id", 7}, {"gives", {{{"coins", -5}}}}, {"price", {{"gems", 1}}}}, "negative amount -5"},
        {{{"id", 7}, {"gives", {{{"coins", 5}}}}, {"price", {{"gems", 0}}}}, "is a price of nothing"},
        {{{"id", 7}, {"gives", {{{"coins", 5}}}}, {"price", {{"videos", 0}}}}, "is a price of nothing"},
        {{{"id", 7}, {"gives", {{{"coins", 5}}}}, {"price", {{"gems", 1}}}, {"cooldown", "soon"}},
         "the cooldown soon is not like"},
        {{{"id", 7}, {"gives", {{{"stars", 5}}}}, {"price", {{"gems", 1}}}}, "none of coins, gems or model"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offer.dump());
        // A fresh directory for each case, so a file left by an earlier one can't affect the check
        // that nothing was written.
        TempDirectory dir;
        const auto content = ContentCopy(dir);
        const auto store = dir.Path() / "store.json";
        // A valid offer stands before the faulty one, so the case also shows that one bad offer
        // holds back the good ones.
        const json good = {{"id", 8}, {"gives", {{{"gems", 5}}}}, {"price", {{"coins", 100}}}};
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the tool opens it.
        std::ofstream(store) << json{{"groups", {{{"group", "Gems"}, {"offers", {good, c.offer}}}}}}.dump();
        const ToolRun run = RunStoreBuild(store, content);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("nothing written"), std::string::npos) << run.output;
        EXPECT_FALSE(std::filesystem::exists(content / "ScriptableConfigs/StoreConfigCommon.json"));
    }
}

}  // namespace
}  // namespace Kestrum::Tests
