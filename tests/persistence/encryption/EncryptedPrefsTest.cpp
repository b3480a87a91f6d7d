/*
 * Checks the encrypted preferences against fixed reference bytes and against damaged, moved and
 * foreign values. A master key comes from the install time; the store built on it turns a key and
 * its type into a fixed entry name and a value into text that differs at each write. Most tests
 * write through the store and then read or replace the raw entries in the engine's preferences
 * underneath. The shared store starts as a placeholder and can be installed once, so its test
 * depends on the order of its steps. The last test drives the two ciphers directly with buffers of
 * chosen sizes.
 */
#include <gtest/gtest.h>

#include "common/PrefsFixture.h"
#include "engine/core/Log.h"
#include "engine/crypto/Base64.h"
#include "persistence/encryption/Aead.h"
#include "persistence/encryption/DeterministicEncryption.h"
#include "persistence/encryption/EncryptedPrefs.h"
#include "persistence/encryption/EncryptionExceptions.h"
#include "persistence/encryption/StoringHelpers.h"
#include "support/HexText.h"

namespace Kestrum::Infrastructure::Encryption {
namespace {

using Engine::LogCapture;
using Engine::LogLevel;

// Reference values computed independently (PBKDF2, AES-CBC and HMAC from another library) for an
// install time of 1700000000000 ms and the default salts.
constexpr std::int64_t InstallTime = 1700000000000;
// 64 hex digits, so a 32-byte key, which is also the least length the ciphers accept.
constexpr const char* MasterKeyHex = "9782c403d21cf21a640f8196d4f7211f1f57f8538a08190ad6f438bdfc46bf3e";
// The key used when there is no install time at all.
constexpr const char* FallbackMasterKeyHex = "fc233258df4f5373873d336454889e3a6a4ce9848d4d5d91d4429c9a1f43660e";
// The same key has one entry name as an integer and another as a string. A change in how names are
// made would leave entries already stored out of reach, so these constants must not simply be
// updated to fit new code.
constexpr const char* CoinsIntName = "IRF8BLsGM9rT9u1MCuu6hQ==";
constexpr const char* CoinsStringName = "INYPOIDgqFOcSGyq8diuEw==";
// Stands for another installation: a different install time gives a different master key and so a
// different entry name for the same key.
constexpr std::int64_t ForeignInstallTime = 1600000000000;
constexpr const char* ForeignCoinsIntName = "AKVbk+CGD4QK5nA436hu6Q==";
constexpr const char* LivesIntName = "+zGYS/6geDyhg4/JsZ0rdg==";
constexpr const char* ItemStorageStringName = "3pR+MFqIlfeKoTZG/q6S0AfDLu4bxSDOzEwx2KmKN+w=";
// Blobs made by that other implementation with R = 00..1f and IV = 64..73.
constexpr const char* CoinsSevenBlob =
    "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh9kZWZnaGlqa2xtbm9wcXJzahmLGzYqaCsX9YmIrNOuNRXc9nsAN8fyNCYu0iDzOOSdjtbp";
constexpr const char* CoinsAbcBlob =
    "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh9kZWZnaGlqa2xtbm9wcXJzUS5ioy8LLUTucLGq3FtokkhCMGxFYbyxCY0h0UAiPa11Gdtx";
constexpr const char* LivesNegativeBlob =
    "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh9kZWZnaGlqa2xtbm9wcXJzXUlmCPXlcZBxgafAX8c4GZYJCWhOWq+iZg5YTjRAulYgFlae";

using Kestrum::Tests::Hex;

class EncryptedPrefsTest : public Tests::PrefsFixture {
protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        // The key must exist before the store is created from it. Each test gets its own store
        // object and doesn't touch the shared one.
        _masterKey = StoringHelpers::DeriveMasterKey(InstallTime);
        _prefs = EncryptedPrefs::Create(_masterKey);
    }

    /// The one entry of the engine's preferences, as (name, value text).
    std::pair<std::string, std::string> OnlyEntry() {
        auto keys = Store().Keys();
        EXPECT_EQ(keys.size(), 1u);
        // The expectation above only records a failure and goes on, so an empty store needs this
        // return before keys[0] is read.
        if (keys.empty()) return {};
        return {keys[0], Store().GetString(keys[0])};
    }

    StoringHelpers::MasterKey _masterKey{};
    std::unique_ptr<EncryptedPrefs> _prefs;
};

TEST_F(EncryptedPrefsTest, KeysAndEntryNamesMatchTheReferenceBytes) {
    EXPECT_EQ(Hex(_masterKey), MasterKeyHex);
    // Without an install time the derivation still gives a fixed key.
    EXPECT_EQ(Hex(StoringHelpers::DeriveMasterKey(std::nullopt)), FallbackMasterKeyHex);

    _prefs->SetInt32("coins", 7);
    auto [name, value] = OnlyEntry();
    EXPECT_EQ(name, CoinsIntName);
    EXPECT_EQ(name.size(), 24u);
    // The value is 84 bytes: 32 of R, 16 of IV, 16 of ciphertext and a 20-byte tag. Base64 turns
    // each 3 bytes into 4 characters, so 84 / 3 * 4 = 112.
    EXPECT_EQ(value.size(), 112u);
    EXPECT_EQ(_prefs->GetInt32OrDefault("coins", 0), 7);

    // From here the store holds more than one entry, so OnlyEntry() can't be used any longer.
    _prefs->SetString("coins", "abc");
    _prefs->SetString("item_storage", "{}");
    EXPECT_TRUE(Store().HasKey(CoinsStringName));
    EXPECT_TRUE(Store().HasKey(ItemStorageStringName));
    EXPECT_EQ(_prefs->GetStringOrEmpty("coins"), "abc");
    EXPECT_EQ(_prefs->GetInt32OrDefault("coins", 0), 7) << "an integer and a string under one key stay apart";
}

TEST_F(EncryptedPrefsTest, ReadsValuesWrittenByTheReferenceImplementation) {
    // The blobs go straight into the engine's preferences, past the encrypting side, so reading is
    // tested apart from writing.
    Store().SetString(CoinsIntName, CoinsSevenBlob);
    Store().SetString(CoinsStringName, CoinsAbcBlob);
    Store().SetString(LivesIntName, LivesNegativeBlob);
    std::int32_t coins = 0;
    EXPECT_TRUE(_prefs->TryGetInt32("coins", coins));
    EXPECT_EQ(coins, 7);
    std::string text;
    EXPECT_TRUE(_prefs->TryGetString("coins", text));
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(_prefs->GetInt32OrDefault("lives", 0), -123456);
}

TEST_F(EncryptedPrefsTest, EveryWriteGivesFreshValueTextUnderTheSameName) {
    _prefs->SetInt32("coins", 7);
    auto first = OnlyEntry();
    _prefs->SetInt32("coins", 7);
    auto second = OnlyEntry();
    // The name has to be the same each time, or a stored value could not be found again. The value
    // text has to differ even for equal numbers.
    EXPECT_EQ(first.first, second.first);
    EXPECT_NE(first.second, second.second);
    // 43 Base64 characters carry 258 bits, which are the 256 bits of R and the first two of the
    // IV.
    EXPECT_NE(first.second.substr(0, 43), second.second.substr(0, 43)) << "R is fresh";
}

TEST_F(EncryptedPrefsTest, MovedForeignAndFlippedValuesReadAsAbsentWithoutError) {
    _prefs->SetInt32("coins", 100);
    _prefs->SetInt32("gems", 5);
    // The original text is kept because it is planted under other entry names below.
    const std::string coinsText = Store().GetString(CoinsIntName);
    LogCapture capture;

    // The coins value copied onto the gems entry does not authenticate there.
    std::string gemsName;
    // Only two entries exist, so the one that isn't coins must be gems.
    for (const auto& key : Store().Keys())
        if (key != CoinsIntName) gemsName = key;
    Store().SetString(gemsName, coinsText);
    // A value is tied to its entry name: the text is intact and made with the right key, yet it
    // counts as absent in another place.
    EXPECT_EQ(_prefs->GetInt32OrDefault("gems", -1), -1);
    EXPECT_TRUE(Store().HasKey(gemsName)) << "the entry is not deleted";

    // Another installation's keys cannot read this one's values, even under its own entry name.
    auto foreign = EncryptedPrefs::Create(StoringHelpers::DeriveMasterKey(ForeignInstallTime));
    // The text is stored under the name the foreign store looks up, so the read fails on the key
    // and not on a missing entry.
    Store().SetString(ForeignCoinsIntName, coinsText);
    // The 55 is a marker: a failed read must set the output to 0 and not leave it as it was.
    std::int32_t value = 55;
    EXPECT_FALSE(foreign->TryGetInt32("coins", value));
    EXPECT_EQ(value, 0);

    // Flipping any bit of any byte of the blob makes it absent.
    std::vector<std::uint8_t> blob;
    ASSERT_TRUE(Engine::Base64::TryDecode(Store().GetString(CoinsIntName), blob));
    // The coins entry is still the original here, as only the gems and foreign names were
    // overwritten.
    ASSERT_EQ(blob.size(), 84u);
    for (std::size_t i = 0; i < blob.size(); ++i) {
        auto flipped = blob;
        // Changes one bit in each byte, with the bit moving along: bit 0 in byte 0, bit 1 in byte
        // 9. R, IV, ciphertext and tag are all covered in 84 rounds.
        flipped[i] ^= static_cast<std::uint8_t>(1u << (i % 8));
        // Encoding again keeps the text valid Base64, so the rejection comes from the
        // authentication and not from the text format.
        Store().SetString(CoinsIntName, Engine::Base64::Encode(flipped));
        // Set again in each round, because the previous failed read left a 0.
        value = 55;
        EXPECT_FALSE(_prefs->TryGetInt32("coins", value)) << "byte " << i;
        EXPECT_EQ(value, 0);
    }
    EXPECT_TRUE(capture.Entries().empty()) << "absent values are silent";
}

TEST_F(EncryptedPrefsTest, UnreadableValueTextRaisesTheFormatErrors) {
    _prefs->SetInt32("coins", 1);
    Store().SetString(CoinsIntName, "this is not base64!");
    // Text that can't be decoded throws even though a default was given. The default covers only
    // values that are missing or fail authentication.
    EXPECT_THROW(_prefs->GetInt32OrDefault("coins", 0), FormatException);

    // Lengths below the smallest possible blob of 68 bytes: nothing, one byte, R and IV alone (32
    // + 16), and one byte short.
    for (std::size_t length : {0u, 1u, 48u, 67u}) {
        Store().SetString(CoinsIntName, Engine::Base64::Encode(std::vector<std::uint8_t>(length, 0x42)));
        try {
            _prefs->GetInt32OrDefault("coins", 0);
            // Reached only if the read didn't throw.
            ADD_FAILURE() << "a " << length << "-byte blob was accepted";
        } catch (const ArgumentException& e) {
            EXPECT_STREQ(e.what(), "The input is not in a correct format.");
            EXPECT_EQ(e.ParamName(), "nonceCiphertextTag");
        }
    }
    // 68 bytes is long enough to be checked: it fails its tag and reads as absent.
    Store().SetString(CoinsIntName, Engine::Base64::Encode(std::vector<std::uint8_t>(68, 0x42)));
    // 68 bytes are R, IV and tag with no ciphertext between them, the point where a too-short
    // error turns into a plain absent value.
    EXPECT_EQ(_prefs->GetInt32OrDefault("coins", -9), -9);
}

TEST_F(EncryptedPrefsTest, SizesFollowThePlaintextLength) {
    struct Case {
        std::string text;
        std::size_t valueLength;
    };
    // Padding adds at least one byte, so 15 bytes fill one 16-byte block and 16 bytes take two.
    // Two blocks give 32 + 16 + 32 + 20 = 100 bytes, which Base64 rounds up to 34 groups of 4, or
    // 136 characters.
    const Case cases[] = {
        {"", 112},                    // empty plaintext: one block of padding, 84 bytes
        {std::string(15, 'x'), 112},  // up to 15 bytes still fits one block
        {std::string(16, 'x'), 136},  // 100 bytes
        {"Zoë builds 🧱", 136},    // 16 UTF-8 bytes
    };
    for (const auto& c : cases) {
        Store().DeleteAll();
        _prefs->SetString("name", c.text);
        EXPECT_EQ(OnlyEntry().second.size(), c.valueLength) << c.text;
        // Starts with other text, so a read that reports success without writing its output is
        // noticed, above all for the empty string.
        std::string back = "unchanged";
        EXPECT_TRUE(_prefs->TryGetString("name", back));
        EXPECT_EQ(back, c.text);
    }
    // Invalid UTF-8 is written as U+FFFD, never as raw bytes.
    _prefs->SetString("name", std::string("a\xff"
                                          "b",
                                          3));
    // The literals are split before the b because a hex escape takes in every hex digit after it,
    // and b is one. U+FFFD is the three bytes EF BF BD.
    EXPECT_EQ(_prefs->GetStringOrEmpty("name"),
              "a\xEF\xBF\xBD"
              "b");
}

TEST_F(EncryptedPrefsTest, ContainsAndRemoveWorkPerTypeAndKey) {
    EXPECT_EQ(_prefs->GetInt32OrDefault("coins", 3), 3);
    EXPECT_FALSE(_prefs->ContainsInt32("coins")) << "reading an absent key writes nothing";
    _prefs->SetInt32("coins", 1);
    EXPECT_TRUE(_prefs->ContainsInt32("coins"));
    EXPECT_FALSE(_prefs->ContainsString("coins"));
    EXPECT_TRUE(_prefs->RemoveInt32("coins"));
    EXPECT_FALSE(_prefs->ContainsInt32("coins"));
    // Removing a key that was never stored is also true, so the result doesn't tell whether
    // something was there.
    EXPECT_TRUE(_prefs->RemoveString("never"));
    _prefs->SetString("a", "1");
    _prefs->ClearKeyCache();
    // The cache only saves work: a name computed again must be the one the entry was stored under.
    EXPECT_EQ(_prefs->GetStringOrEmpty("a"), "1") << "names depend on the key only";
    _prefs->Clear();
    EXPECT_TRUE(Store().Keys().empty());
}

TEST_F(EncryptedPrefsTest, PlaceholderWarnsReadsDefaultsAndDropsWrites) {
    // Needs a start with no shared store installed. The store made in SetUp comes from Create,
    // which doesn't install one.
    ASSERT_FALSE(EncryptedPrefs::WasInitialized());
    auto& placeholder = EncryptedPrefs::Shared();
    EXPECT_TRUE(placeholder.IsPlaceholder());
    LogCapture capture;
    EXPECT_EQ(placeholder.GetInt32OrDefault("coins", 5), 5);
    EXPECT_TRUE(capture.Contains("[IMap.TryGetValue] The map is not initialized. Key: coins", LogLevel::Warning));
    placeholder.SetString("name", "x");
    EXPECT_TRUE(capture.Contains("[IMap.set_Item] The map is not initialized. Key: name", LogLevel::Warning));
    EXPECT_FALSE(placeholder.ContainsInt32("coins"));
    EXPECT_TRUE(capture.Contains("[IMap.ContainsKey] The map is not initialized. Key: coins", LogLevel::Warning));
    // Unlike a real store, which answers true even for an unknown key, the placeholder answers
    // false.
    EXPECT_FALSE(placeholder.RemoveString("name"));
    EXPECT_TRUE(capture.Contains("[IMap.Remove] The map is not initialized. Key: name", LogLevel::Warning));
    EXPECT_TRUE(Store().Keys().empty()) << "writes are lost";

    EXPECT_TRUE(EncryptedPrefs::TrySetShared(_masterKey));
    EXPECT_TRUE(EncryptedPrefs::WasInitialized());
    // Shared() is asked again here, because the reference above was taken while the placeholder
    // was still in place.
    EXPECT_FALSE(EncryptedPrefs::Shared().IsPlaceholder());
    EncryptedPrefs::Shared().SetInt32("coins", 2);
    // A second install is refused and returns false, even with a different key. Had it gone
    // through, coins would be looked up under another name and the next line would read 0.
    EXPECT_FALSE(EncryptedPrefs::TrySetShared(StoringHelpers::DeriveMasterKey(1)));
    EXPECT_EQ(EncryptedPrefs::Shared().GetInt32OrDefault("coins", 0), 2) << "the first store stays installed";
}

TEST(EncryptionArguments, BadKeysDestinationsAndDisposedCiphersAreErrors) {
    // One byte under the minimum of 32.
    const std::vector<std::uint8_t> shortKey(31, 1);
    try {
        Aead::Create(shortKey);
        ADD_FAILURE() << "a 31-byte master key was accepted";
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "The array must be at least 32 bytes long.");
        EXPECT_EQ(e.ParamName(), "rgbMasterKey");
    }
    EXPECT_THROW(DeterministicEncryption::Create(shortKey), ArgumentException);

    const std::vector<std::uint8_t> key(32, 7);
    auto aead = Aead::Create(key);
    // The upper bound is the plaintext plus 68 fixed bytes plus a whole block of padding: 4 + 68 +
    // 16 = 88. The other way round, 84 - 68 leaves 16 as the most that can come out.
    EXPECT_EQ(Aead::GetMaxEncryptedByteCount(4), 88u);
    EXPECT_EQ(Aead::GetMaxDecryptedByteCount(84), 16u);
    const std::vector<std::uint8_t> plaintext(4, 9);
    // One byte less than the 84 that encrypting 4 bytes really produces.
    std::vector<std::uint8_t> destination(83);
    std::size_t written = 0;
    try {
        aead->Encrypt(plaintext, destination, written, {});
        ADD_FAILURE() << "an 83-byte destination was accepted";
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Destination is too short.");
        EXPECT_EQ(e.ParamName(), "destination");
    }
    destination.resize(88);
    aead->Encrypt(plaintext, destination, written, {});
    // Less than the bound of 88, since 4 bytes are padded by 12 and not by a full 16. Callers must
    // use the written count and not the size of the buffer.
    EXPECT_EQ(written, 84u);
    // Too small although the text has only 4 bytes: the buffer is measured against the bound of
    // 16, and a short one throws where a failed check would return false.
    std::vector<std::uint8_t> decrypted(15);
    EXPECT_THROW(aead->TryDecrypt({destination.data(), written}, decrypted, written, {}), ArgumentException);

    aead->Dispose();
    try {
        // The arguments are the ones that worked above, so the exception can come only from the
        // disposal.
        aead->Encrypt(plaintext, destination, written, {});
        ADD_FAILURE();
    } catch (const ObjectDisposedException& e) {
        EXPECT_EQ(e.ObjectName(), "Aead");
    }
    auto deterministic = DeterministicEncryption::Create(key);
    deterministic->Dispose();
    // 16 bytes hold the single padded block that 4 bytes need, so the size can't be the cause of
    // the error.
    std::vector<std::uint8_t> out(16);
    try {
        deterministic->Encrypt(plaintext, out);
        ADD_FAILURE();
    } catch (const ObjectDisposedException& e) {
        EXPECT_EQ(e.ObjectName(), "DeterministicEncryption");
    }
}

}  // namespace
}  // namespace Kestrum::Infrastructure::Encryption
