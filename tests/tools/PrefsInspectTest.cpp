// The maintainer's look into a save: the real tool run on a data directory the game wrote.
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "common/TempDirectory.h"
#include "engine/prefs/PlayerPrefs.h"
#include "persistence/encryption/EncryptedPrefs.h"
#include "persistence/encryption/FirstRunTimestamp.h"
#include "persistence/storage/DataStorageService.h"

namespace Kestrum::Tests {
namespace {

// Takes a complete shell command, redirections included, and returns what it prints on standard
// output. `exitCode` changes only if the pipe opens, and becomes -1 when the command doesn't exit
// normally.
std::string RunTool(const std::string& command, int& exitCode) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

TEST(PrefsInspect, PrintsDecryptedValuesOfASaveWithoutChangingIt) {
    const std::filesystem::path tool = std::filesystem::path(KESTRUM_TEST_EXECUTABLE_DIR) / "kestrum-prefs-inspect";
    ASSERT_TRUE(std::filesystem::exists(tool)) << tool;
    TempDirectory dir;
    Infrastructure::Encryption::EncryptedPrefs::ResetShared();
    ASSERT_TRUE(Engine::PlayerPrefs::Open(dir.Path()));
    {
        Infrastructure::Encryption::FirstRunTimestamp installTime;
        Infrastructure::Storage::DataStorageService storage(installTime);
        storage.SetInt("coins", 250);
        // The quotes and the line break check the escaping: the expected output shows them as \"
        // and \n, so the value stays on one line.
        storage.SetString("name", "Ada \"the builder\"\nline two");
        // One key is stored both as an int and as a string, and the tool must print the two side
        // by side. The empty string must appear as "", which tells it apart from an absent one.
        storage.SetInt("both", -3);
        storage.SetString("both", "");
    }
    Infrastructure::Encryption::EncryptedPrefs::ResetShared();
    Engine::PlayerPrefs::Close();
    // Taken only after the storage is gone and the preferences are closed, so a late write by this
    // process can't be mistaken for one by the tool.
    const auto before = std::filesystem::last_write_time(dir.Path() / "prefs.db");

    int exitCode = -1;
    const std::string output = RunTool(
        tool.string() + " --data-dir '" + dir.Path().string() + "' coins name both missing 2>/dev/null", exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(output,
              "coins\n  int: 250\n  string: absent\n"
              "name\n  int: absent\n  string: \"Ada \\\"the builder\\\"\\nline two\"\n"
              "both\n  int: -3\n  string: \"\"\n"
              "missing\n  int: absent\n  string: absent\n");
    EXPECT_EQ(std::filesystem::last_write_time(dir.Path() / "prefs.db"), before);

    // A data directory that doesn't exist must be reported with exit code 1 and must not be
    // created by looking into it. Leaving out --data-dir altogether, as in the last run, gives 2
    // instead.
    RunTool(tool.string() + " --data-dir '" + (dir.Path() / "nowhere").string() + "' coins 2>/dev/null", exitCode);
    EXPECT_EQ(exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "nowhere"));
    RunTool(tool.string() + " coins 2>/dev/null", exitCode);
    EXPECT_EQ(exitCode, 2);
}

}  // namespace
}  // namespace Kestrum::Tests
