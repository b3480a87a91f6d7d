/*
 * Checks how a time stamp kept as a plain entry in the preference store decides the keys of the
 * encrypted entries beside it. A FirstRunTimestamp reads or records the stamp, and a
 * DataStorageService built on it writes and reads the encrypted values in the same store, which
 * the tests reach directly through Store(). Encryption state is shared across services, so a test
 * that plays a new run calls EncryptedPrefs::ResetShared() before it builds the next service.
 */
#include <filesystem>
#include <map>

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
    // This object shares nothing with the first one but the store, so it has to find the recorded
    // value there instead of taking a new time.
    FirstRunTimestamp later;
    std::int64_t second = 0;
    ASSERT_TRUE(later.TryGetFirstInstallTime(second, error));
    EXPECT_EQ(second, first);
}

TEST_F(InstallTimeTest, UnusableTimeStampFallsBackToTheEmptyPasswordAndIsKept) {
    // The text begins with digits on purpose: a lenient parser would stop at the x and accept 12.
    // Here the whole text has to be a number.
    Store().SetString(FirstRunTimestamp::Key, "12x");
    Engine::LogCapture capture;
    FirstRunTimestamp source;
    auto key = StoringHelpers::DeriveMasterKeyFromInstallTimeOrFallback(source);
    EXPECT_EQ(key, StoringHelpers::DeriveMasterKey(std::nullopt));
    EXPECT_TRUE(capture.Contains("fallback key", Engine::LogLevel::Warning));
    EXPECT_EQ(Store().GetString(FirstRunTimestamp::Key), "12x");
    // Signs and a leading blank are refused although common number parsers accept them, and the
    // last text exceeds the largest 64-bit value, about 9.2e18.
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
    // The store is closed before its directory is copied, and the shared encryption state is
    // dropped, so the keys for the copy can only come from the stamp inside it.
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
    // The default of -1 differs from the 321 stored before, so it shows that the value is gone.
    EXPECT_EQ(storage.GetIntOrDefault("coins", -1), -1);
    EXPECT_TRUE(Store().HasKey(FirstRunTimestamp::Key));
    storage.SetInt("coins", 5);
    // The store stays open and only the shared state goes, which makes the next service derive its
    // keys again. The 5 reads back because the stamp that outlived Clear gives the same keys.
    EncryptedPrefs::ResetShared();
    FirstRunTimestamp again;
    Storage::DataStorageService reopened(again);
    EXPECT_EQ(reopened.GetIntOrDefault("coins", 0), 5);
}

TEST_F(InstallTimeTest, ALostOrChangedTimeStampBesideEncryptedEntriesIsReportedAndTheEntriesStayUntouched) {
    struct Case {
        const char* name;
        // The lambdas below capture nothing, which lets them convert to this plain function
        // pointer; the store and the unspoilt stamp therefore come in as arguments.
        void (*spoil)(Engine::PreferenceStore& store, const std::string& original);
        const char* cause;
    };
    const Case cases[] = {
        {"deleted", [](Engine::PreferenceStore& store, const std::string&) { store.DeleteKey(FirstRunTimestamp::Key); },
         "is missing"},
        {"one digit changed",
         [](Engine::PreferenceStore& store, const std::string& original) {
             std::string changed = original;
             // Picks a digit that surely differs while the text stays a valid number of the same
             // length: 1700000000000 becomes 1700000000001, and a stamp ending in 1 ends in 2.
             changed.back() = changed.back() == '1' ? '2' : '1';
             store.SetString(FirstRunTimestamp::Key, changed);
         },
         "was changed"},
        {"not a number",
         [](Engine::PreferenceStore& store, const std::string&) { store.SetString(FirstRunTimestamp::Key, "17x"); },
         "is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without stamp or entries, so the next service records a stamp of its
        // own.
        Store().DeleteAll();
        EncryptedPrefs::ResetShared();
        {
            FirstRunTimestamp source;
            Storage::DataStorageService storage(source);
            storage.SetInt("coins", 60);
            storage.SetString("item_storage", "{\"storage\":{}}");
        }
        EncryptedPrefs::ResetShared();
        const std::string original = Store().GetString(FirstRunTimestamp::Key);
        c.spoil(Store(), original);
        // The snapshot is taken after the spoiling, so the damaged stamp, or its absence, is
        // itself part of what must not change.
        std::map<std::string, std::string> before;
        for (const auto& key : Store().Keys()) before[key] = Store().GetString(key);

        // Capturing starts before the service is built because the report comes during
        // construction, ahead of the first read. The two entries it counts are coins and
        // item_storage.
        Engine::LogCapture capture;
        {
            FirstRunTimestamp source;
            Storage::DataStorageService storage(source);
            EXPECT_TRUE(capture.Contains(std::string("FirstInstallTime ") + c.cause, Engine::LogLevel::Error));
            EXPECT_TRUE(capture.Contains("beside 2 encrypted entries"));
            EXPECT_EQ(storage.GetIntOrDefault("coins", 0), 0);
        }
        std::map<std::string, std::string> after;
        for (const auto& key : Store().Keys()) after[key] = Store().GetString(key);
        EXPECT_EQ(after, before) << "nothing was replaced or removed";

        // The time stamp put back: the player's values read again.
        EncryptedPrefs::ResetShared();
        Store().SetString(FirstRunTimestamp::Key, original);
        FirstRunTimestamp source;
        Storage::DataStorageService storage(source);
        EXPECT_EQ(storage.GetIntOrDefault("coins", 0), 60);
    }
}

}  // namespace
}  // namespace Kestrum::Infrastructure::Encryption
