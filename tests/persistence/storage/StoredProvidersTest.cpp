/*
 * Tests the typed providers that cache one stored value each on top of a shared data storage
 * service, and the storage's handling of entries that cannot be read. The usual path is to write
 * through a provider, look at the storage directly, then read through a second provider, since a
 * loaded one answers from its cache. Other tests cover the decimal text used for floats, entries
 * spoilt in the underlying store, and JSON records edited through a shared pointer. The fixture
 * builds the storage after the preferences are set up and drops it before they are torn down.
 */
#include <algorithm>
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "common/PrefsFixture.h"
#include "engine/core/Log.h"
#include "persistence/encryption/FirstRunTimestamp.h"
#include "persistence/serialization/JsonAdapter.h"
#include "persistence/serialization/JsonFields.h"
#include "persistence/storage/DataStorageService.h"
#include "persistence/storage/InvariantFloatText.h"
#include "persistence/storage/StoredBoolProvider.h"
#include "persistence/storage/StoredFloatProvider.h"
#include "persistence/storage/StoredIntEnumProvider.h"
#include "persistence/storage/StoredIntProvider.h"
#include "persistence/storage/StoredObjectProvider.h"
#include "persistence/storage/StoredStringProvider.h"

namespace Kestrum::Infrastructure::Storage {
namespace {

using Engine::LogCapture;
using Engine::LogLevel;

class StoredProvidersTest : public Tests::PrefsFixture {
protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        _storage = std::make_unique<DataStorageService>(_installTime);
    }
    void TearDown() override {
        // Released before the base class tears down the preferences, so the storage does not
        // outlive what it was built on.
        _storage.reset();
        PrefsFixture::TearDown();
    }

    // Declared before the storage, which receives it on construction, so it is also destroyed
    // after the storage.
    Encryption::FirstRunTimestamp _installTime;
    std::unique_ptr<DataStorageService> _storage;
};

TEST_F(StoredProvidersTest, BoolWritesThroughOnChangesOnly) {
    StoredBoolProvider sound(*_storage, "sound_on", true);
    int changes = 0;
    sound.ChangedEvent.Subscribe([&] { ++changes; });
    EXPECT_TRUE(sound.Value());
    sound.SetValue(false);
    // The fallback of 99 tells a stored 0 from a missing entry: had nothing been written, this
    // would give 99.
    EXPECT_EQ(_storage->GetIntOrDefault("sound_on", 99), 0);
    EXPECT_EQ(changes, 1);
    // The cache already holds false, so this second call must not raise the event again.
    sound.SetValue(false);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(static_cast<bool>(sound));

    for (auto [stored, expected] : {std::pair{5, true}, {1, true}, {0, false}, {-1, false}}) {
        _storage->SetInt("flag", stored);
        // The default is the opposite of the expected answer, so a provider that ignored the
        // stored number would fail. Positive numbers mean true, while 0 and negatives mean false:
        // 5 gives true against a default of false, -1 gives false against a default of true.
        StoredBoolProvider flag(*_storage, "flag", !expected);
        EXPECT_EQ(flag.Value(), expected) << stored;
    }
}

TEST_F(StoredProvidersTest, ComparisonIsWithTheCacheSoUnreadProvidersSkipTheDefault) {
    _storage->SetInt("level", 7);
    StoredIntProvider level(*_storage, "level", 1);
    int changes = 0;
    level.ChangedEvent.Subscribe([&] { ++changes; });
    level.SetValue(1);  // equals the cached default: nothing is written
    EXPECT_EQ(changes, 0);
    // The skipped write left the stored 7 alone, and this first read replaces the cached default
    // of 1 with it.
    EXPECT_EQ(level.Value(), 7);

    // The cache never sees other writers: two providers on one key disagree after one writes.
    StoredIntProvider other(*_storage, "level", 1);
    EXPECT_EQ(other.Value(), 7);
    level.SetValue(9);
    EXPECT_EQ(level.Value(), 9);
    EXPECT_EQ(other.Value(), 7);
    _storage->SetInt("level", 11);
    EXPECT_EQ(level.Value(), 9);

    // A write before the first read does not count as a load: the read loads what was written.
    StoredStringProvider name(*_storage, "name", "");
    name.SetValue("Ada");
    EXPECT_EQ(name.Value(), "Ada");
}

TEST_F(StoredProvidersTest, FloatsAreStoredAsRestrictedDecimalText) {
    StoredFloatProvider volume(*_storage, "volume", 0.8f);
    EXPECT_FLOAT_EQ(volume.Value(), 0.8f);
    volume.SetValue(0.25f);
    EXPECT_EQ(_storage->GetStringOrDefault("volume", ""), "0.25");
    // A second provider is needed to prove what was stored, as the first would answer from its
    // cache.
    StoredFloatProvider fresh(*_storage, "volume", 0.8f);
    EXPECT_FLOAT_EQ(fresh.Value(), 0.25f);
    // The number format has no sign, so "-0.5" does not parse and the provider falls back to its
    // default of 0.8.
    _storage->SetString("volume", "-0.5");
    StoredFloatProvider negative(*_storage, "volume", 0.8f);
    EXPECT_FLOAT_EQ(negative.Value(), 0.8f);
}

TEST(InvariantFloatText, ReaderAcceptsDigitsAndOneDecimalPointOnly) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    // Empty braces mean the text must be refused. Leading zeros and a missing digit run on one
    // side of the point are accepted, but a lone "." has no digit at all. The last text is a digit
    // outside ASCII, which does not count as one here.
    const Case cases[] = {
        {"0.25", 0.25f}, {"3", 3.0f}, {".5", 0.5f},     {"5.", 5.0f}, {"0001.50", 1.5f}, {"-1", {}}, {"+1", {}},
        {"1e5", {}},     {"1E5", {}}, {" 1", {}},       {"1 ", {}},   {"1,5", {}},       {"", {}},   {".", {}},
        {"1.2.3", {}},   {"NaN", {}}, {"Infinity", {}}, {"0x10", {}}, {"١", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(InvariantFloatText::TryParse(c.text), c.value) << '"' << c.text << '"';

    // The nearest float to 0.8 is about 0.800000012, yet "0.8" is enough to read the same float
    // back, so no further digits are written.
    EXPECT_EQ(InvariantFloatText::Format(0.8f), "0.8");
    EXPECT_EQ(InvariantFloatText::Format(3.0f), "3");
    EXPECT_EQ(InvariantFloatText::Format(1e-7f), "0.0000001");
    EXPECT_EQ(InvariantFloatText::Format(1e20f), "100000002004087734272");  // the float's exact value

    // Every non-negative finite float comes back exactly: no exponent is ever written.
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Random bits reach tiny and huge exponents alike, which a uniform range of values would
        // rarely do. The mask clears the sign bit because the reader refuses "-"; infinities and
        // NaNs are skipped next.
        float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()) & 0x7FFFFFFFu);
        if (!std::isfinite(value)) continue;
        auto back = InvariantFloatText::TryParse(InvariantFloatText::Format(value));
        ASSERT_TRUE(back) << InvariantFloatText::Format(value);
        // Compares bits because EXPECT_FLOAT_EQ would let a result pass that is a few
        // representable steps away.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(value));
    }
}

// The provider stores the number, so the enumerator values are part of the saved data: High lands
// in storage as 2.
enum class Quality : std::int32_t { Low = 0, Medium = 1, High = 2 };

TEST_F(StoredProvidersTest, EnumsAndIntegerAndStringFamiliesStayApart) {
    StoredIntEnumProvider<Quality> quality(*_storage, "quality", Quality::Medium);
    EXPECT_EQ(quality.Value(), Quality::Medium);
    quality.SetValue(Quality::High);
    EXPECT_EQ(_storage->GetIntOrDefault("quality", 0), 2);

    // One key name holds an integer and a string at once; neither write may disturb the other.
    _storage->SetInt("shared", 4);
    _storage->SetString("shared", "four");
    EXPECT_EQ(_storage->GetIntOrDefault("shared", 0), 4);
    EXPECT_EQ(_storage->GetStringOrDefault("shared", ""), "four");
}

/// One way a stored value text gets spoilt on the device.
struct Spoiling {
    const char* name;
    // The second argument matters only to the case that moves a value between keys; the other
    // functions ignore it.
    std::string (*spoil)(const std::string& text, const std::string& otherValueText);
};

std::string FlipOneCharacter(const std::string& text, const std::string&) {
    std::string out = text;
    // Swaps A for B and anything else for A, so the text is sure to change while staying within
    // the Base64 alphabet. The text must have more than 40 characters.
    out[40] = out[40] == 'A' ? 'B' : 'A';
    return out;
}
// "%" is not in the Base64 alphabet. The length stays the same, so only the character is wrong.
std::string NotBase64(const std::string& text, const std::string&) { return "%" + text.substr(1); }
// Proper Base64, but four characters carry just three bytes.
std::string CutShort(const std::string&, const std::string&) { return "AAAA"; }
// The replacement is a well-formed entry that the storage wrote itself, so it can only be refused
// by noticing that it belongs to another key.
std::string MovedFromAnotherKey(const std::string&, const std::string& other) { return other; }

TEST_F(StoredProvidersTest, AStoredValueThatCannotBeReadIsLoggedByKeyAndKeptAsideBeforeTheDefaultIsUsed) {
    const Spoiling cases[] = {{"one character changed", &FlipOneCharacter},
                              {"not Base64", &NotBase64},
                              {"too short", &CutShort},
                              {"moved from another key", &MovedFromAnotherKey}};
    for (const auto& c : cases) {
        for (bool integer : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (integer ? ", integer" : ", string"));
            // Errors are logged once per key, so each combination needs its own key or an earlier
            // case would silence a later one.
            const std::string key = std::string("coins_") + c.name + (integer ? "_i" : "_s");
            // The entry a write makes: the one name that was not there before.
            auto newEntry = [&](auto write) {
                // Comparing the names before and after finds the entry without knowing how its
                // name is formed from the key. Overwriting an existing entry adds no name and
                // gives an empty string, which the ASSERTs below stop at.
                const auto before = Store().Keys();
                write();
                for (const auto& name : Store().Keys())
                    if (std::find(before.begin(), before.end(), name) == before.end()) return name;
                return std::string();
            };
            const std::string entry = newEntry([&] {
                if (integer)
                    _storage->SetInt(key, 60);
                else
                    _storage->SetString(key, "[60002]");
            });
            const std::string otherEntry = newEntry([&] { _storage->SetInt(key + "_other", 7); });
            ASSERT_FALSE(entry.empty());
            ASSERT_FALSE(otherEntry.empty());
            const std::string spoilt = c.spoil(Store().GetString(entry), Store().GetString(otherEntry));
            // Written straight to the store, past the storage service, which would otherwise
            // produce a readable entry.
            Store().SetString(entry, spoilt);

            LogCapture capture;
            if (integer)
                EXPECT_EQ(_storage->GetIntOrDefault(key, 0), 0);
            else
                EXPECT_EQ(_storage->GetStringOrDefault(key, ""), "");
            EXPECT_TRUE(capture.Contains(key + " can't be read", LogLevel::Error));
            EXPECT_TRUE(capture.Contains("kept under " + key + DataStorageService::UnreadableSuffix));
            // The spoilt text is kept as a string under the suffixed key, even where the entry was
            // an integer.
            EXPECT_EQ(_storage->GetStringOrDefault(key + DataStorageService::UnreadableSuffix, ""), spoilt);
            // Read again: one error per key and run, and the kept text stays as it was.
            capture.Clear();
            if (integer)
                _storage->GetIntOrDefault(key, 0);
            else
                _storage->GetStringOrDefault(key, "");
            EXPECT_FALSE(capture.Contains("can't be read"));
            // A new value replaces the entry itself, but the copy kept aside must survive it.
            if (integer)
                _storage->SetInt(key, 5);
            else
                _storage->SetString(key, "[]");
            EXPECT_EQ(_storage->GetStringOrDefault(key + DataStorageService::UnreadableSuffix, ""), spoilt);
        }
    }
    // An absent key is no fault.
    LogCapture capture;
    EXPECT_EQ(_storage->GetIntOrDefault("never_written", 3), 3);
    EXPECT_EQ(capture.Entries().size(), 0u);
}

struct Profile {
    std::string Name;
    int Level = 0;
    // Lets the tests compare records by content with *a == *b, whereas comparing the shared
    // pointers checks for the same object.
    friend bool operator==(const Profile&, const Profile&) = default;
};

void to_json(Serialization::Json& json, const Profile& profile) {
    json = Serialization::Json::object();
    json["Name"] = profile.Name;
    json["Level"] = profile.Level;
}

void from_json(const Serialization::Json& json, Profile& profile) {
    Serialization::JsonFields::RequireObject(json, "Profile");
    Serialization::JsonFields::Get(json, "Name", profile.Name);
    Serialization::JsonFields::Get(json, "Level", profile.Level);
}

TEST_F(StoredProvidersTest, ObjectProviderKeepsALiveRecord) {
    Serialization::JsonAdapter plain;
    auto defaultProfile = std::make_shared<Profile>();
    StoredObjectProvider<Profile> provider(*_storage, plain, "profile", defaultProfile);
    auto profile = provider.GetValue();
    EXPECT_EQ(profile, defaultProfile) << "the default object itself";
    // The edit goes into the object the provider shares, so nothing reaches storage until Save. As
    // this is the default object itself, defaultProfile changes with it.
    profile->Name = "Ada";
    profile->Level = 3;
    provider.Save();
    EXPECT_EQ(_storage->GetStringOrDefault("profile", ""), R"({"Name":"Ada","Level":3})");

    StoredObjectProvider<Profile> fresh(*_storage, plain, "profile");
    EXPECT_EQ(*fresh.GetValue(), *profile);

    // SetValue before any load: the next read loads the stored text as a fresh record.
    StoredObjectProvider<Profile> setter(*_storage, plain, "profile");
    auto replacement = std::make_shared<Profile>(Profile{"Bo", 1});
    setter.SetValue(replacement);
    auto reread = setter.GetValue();
    EXPECT_NE(reread, replacement);
    EXPECT_EQ(*reread, *replacement);

    // Save before anything was read or set has no record to write and keeps the stored one.
    StoredObjectProvider<Profile> idle(*_storage, plain, "profile");
    LogCapture capture;
    idle.Save();
    EXPECT_EQ(_storage->GetStringOrDefault("profile", ""), R"({"Name":"Bo","Level":1})");
}

TEST_F(StoredProvidersTest, BrokenRecordTextFallsBackToTheDefaultAndStays) {
    Serialization::JsonAdapter plain;
    // Four ways to fail: text that does not parse, a member of the wrong kind, JSON that is not an
    // object, and a valid null that yields no record.
    for (const char* text : {"{not json", R"({"Name":5})", "[]", "null"}) {
        _storage->SetString("profile", text);
        auto fallback = std::make_shared<Profile>(Profile{"default", 0});
        StoredObjectProvider<Profile> provider(*_storage, plain, "profile", fallback);
        LogCapture capture;
        // Compares pointers, so the provider has to hand out the very fallback object and not a
        // copy.
        EXPECT_EQ(provider.GetValue(), fallback) << text;
        EXPECT_TRUE(capture.Contains("while reading the stored record profile", LogLevel::Error)) << text;
        EXPECT_EQ(_storage->GetStringOrDefault("profile", ""), text) << "the broken text stays until the next write";
    }
}

}  // namespace
}  // namespace Kestrum::Infrastructure::Storage
