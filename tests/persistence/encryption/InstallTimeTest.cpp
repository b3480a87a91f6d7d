#include <filesystem>

#include <gtest/gtest.h>

#include "common/PrefsFixture.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "persistence/encryption/FirstRunTimestamp.h"
#include "persistence/encryption/StoringHelpers.h"
#include "persistence/storage/DataStorageService.h"

namespace Kestrum::Infrastructure::Encryption {
namespace {

class InstallTimeTest : public Tests::PrefsFixture {};

TEST_F(InstallTimeTest, FirstRunTimeIsRecordedOnceAsAPlainEntry) {
    FirstRunTimestamp source;
    std::int64_t first = 0;
    std::string error;
    ASSERT_TRUE(source.TryGetFirstInstallTime(first, error)) << error;
    EXPECT_GT(first, 1600000000000);
    EXPECT_EQ(Store().GetString(FirstRunTimestamp::Key), std::to_string(first));

    Store().SetString("unrelated", "x");
    FirstRunTimestamp later;
    std::int64_t second = 0;
    ASSERT_TRUE(later.TryGetFirstInstallTime(second, error));
    EXPECT_EQ(second, first);
}

TEST_F(InstallTimeTest, UnusableTimeStampFallsBackToTheEmptyPasswordAndIsKept) {
    Store().SetString(FirstRunTimestamp::Key, "12x");
    Engine::LogCapture capture;
    FirstRunTimestamp source;
    auto key = StoringHelpers::DeriveMasterKeyFromInstallTimeOrFallback(source);
    EXPECT_EQ(key, StoringHelpers::DeriveMasterKey(std::nullopt));
    EXPECT_TRUE(capture.Contains("fallback key", Engine::LogLevel::Warning));
    EXPECT_EQ(Store().GetString(FirstRunTimestamp::Key), "12x");
    for (const char* text : {"", "-1", "+5", " 5", "99999999999999999999"})
        EXPECT_FALSE(FirstRunTimestamp::Parse(text)) << text;
    EXPECT_EQ(FirstRunTimestamp::Parse("1700000000000"), 1700000000000);
}

TEST_F(InstallTimeTest, KeysTravelWithTheDataDirectory) {
    {
        FirstRunTimestamp source;
        Storage::DataStorageService storage(source);
        storage.SetInt("coins", 321);
        storage.SetString("name", "Ada");
    }
    Engine::PlayerPrefs::Close();
    EncryptedPrefs::ResetShared();

    // A copy of the data directory somewhere else opens with the same keys.
    Tests::TempDirectory copy;
    std::filesystem::copy(DataDirectory(), copy.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(Engine::PlayerPrefs::Open(copy.Path()));
    FirstRunTimestamp source;
    Storage::DataStorageService storage(source);
    EXPECT_EQ(storage.GetIntOrDefault("coins", 0), 321);
    EXPECT_EQ(storage.GetStringOrDefault("name", ""), "Ada");

    // Clearing everything keeps this run's time stamp, so what is written next stays readable.
    storage.Clear();
    EXPECT_EQ(storage.GetIntOrDefault("coins", -1), -1);
    EXPECT_TRUE(Store().HasKey(FirstRunTimestamp::Key));
    storage.SetInt("coins", 5);
    EncryptedPrefs::ResetShared();
    FirstRunTimestamp again;
    Storage::DataStorageService reopened(again);
    EXPECT_EQ(reopened.GetIntOrDefault("coins", 0), 5);
}

}  // namespace
}  // namespace Kestrum::Infrastructure::Encryption
