/*
 * Checks ItemsManager, which holds the player's items in memory and stores them together as one
 * JSON text under a single key. Its constructor loads that text and adds the initial items that
 * are absent; later adds and spends change the amounts, raise an event with the item id and save
 * at once, or at the end of an open preference transaction. Most tests run over an in-memory
 * storage that counts writes, and the last two go through the encrypted store. A second manager
 * over the same storage plays a restart.
 */
#include <gtest/gtest.h>

#include "common/MemoryDataStorage.h"
#include "common/PrefsFixture.h"
#include "common/TempDirectory.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceTransaction.h"
#include "persistence/encryption/FirstRunTimestamp.h"
#include "persistence/items/AmountParameter.h"
#include "persistence/items/ItemIds.h"
#include "persistence/items/ItemStorageJsonWriter.h"
#include "persistence/items/ItemsManager.h"
#include "persistence/items/ProgressParameter.h"
#include "persistence/items/RarityParameter.h"
#include "persistence/serialization/JsonAdapter.h"
#include "persistence/storage/DataStorageService.h"

namespace Kestrum::Infrastructure::Items {
namespace {

using Engine::LogCapture;
using Engine::LogLevel;

// The whole text is compared, so the order of items and fields and the lack of blanks are part of
// the expected form. Items stand in the order in which they were added.
constexpr const char* NewPlayerJson =
    R"({"storage":{"10001":{"id":10001,"parameters":[{"type":"Amount","value":0}]},)"
    R"("20001":{"id":20001,"parameters":[{"type":"Amount","value":0}]},)"
    R"("60002":{"id":60002,"parameters":[{"type":"Progress","value":[],"completed":false,"rebuild":false,"time":0,"record_time":0}]}}})";

// Makes a new amount object on each call. This matters because the manager keeps the object it is
// given for a new item and changes it later.
ItemParameters Amount(std::int32_t id, std::int32_t amount) {
    return {id, {std::make_shared<AmountParameter>(amount)}};
}

// The storage outlives the managers that a test builds on it, so a later manager sees only what an
// earlier one has written.
class ItemsManagerTest : public ::testing::Test {
protected:
    Tests::MemoryDataStorage _storage;
    Serialization::JsonAdapter _converter{Serialization::JsonAdapter::TypeNameSettings()};

    // Gives an empty text when nothing has been stored yet.
    std::string StoredText() { return _storage.GetStringOrDefault(ItemJsonSerializer::ItemStorageKey, ""); }
};

TEST_F(ItemsManagerTest, NewPlayerGetsTheInitialItemsSilentlyAndTheExactStoredForm) {
    ItemsManager manager(_storage, _converter);
    EXPECT_EQ(ItemsManager::Instance(), &manager);
    EXPECT_EQ(_storage.writes, 3) << "each initial add saves";
    EXPECT_EQ(StoredText(), NewPlayerJson);
    EXPECT_TRUE(manager.HasItem(ItemIds::Coins));
    EXPECT_TRUE(manager.HasItem(ItemIds::Gems));
    EXPECT_TRUE(manager.HasItem(ItemIds::FirstModel));

    // The second start loads the same three items and adds nothing.
    _storage.writes = 0;
    int events = 0;
    ItemsManager again(_storage, _converter);
    again.ItemChangedEvent().Subscribe([&](std::int32_t) { ++events; });
    EXPECT_EQ(_storage.writes, 0);
    EXPECT_EQ(again.Storage().Ids(), (std::vector<std::int32_t>{10001, 20001, 60002}));
    EXPECT_EQ(events, 0);
}

TEST_F(ItemsManagerTest, NoChangeEventDuringConstructionThenOnePerChange) {
    int events = 0;
    {
        ItemsManager manager(_storage, _converter);
        manager.ItemChangedEvent().Subscribe([&](std::int32_t id) {
            EXPECT_EQ(id, ItemIds::Coins);
            ++events;
        });
        EXPECT_EQ(events, 0);
        EXPECT_TRUE(manager.TryAddItem(Amount(ItemIds::Coins, 100)));
        EXPECT_TRUE(manager.TryAddItem(Amount(ItemIds::Coins, 50)));
        EXPECT_EQ(events, 2);
        // Asking for 150 and then for 151 pins the balance to exactly 100 + 50, since HasAmount
        // only tells whether at least that much is there.
        EXPECT_TRUE(manager.HasAmount(ItemIds::Coins, 150));
        EXPECT_FALSE(manager.HasAmount(ItemIds::Coins, 151));

        // A spend is all or nothing: 200 against a balance of 150 takes nothing.
        EXPECT_FALSE(manager.TrySpendItem(Amount(ItemIds::Coins, 200)));
        EXPECT_TRUE(manager.HasAmount(ItemIds::Coins, 150));
        EXPECT_EQ(events, 2) << "a failed spend raises nothing";
        // Spending the last coin leaves the item in place with an amount of 0, so it still exists
        // and still covers a price of 0.
        EXPECT_TRUE(manager.TrySpendItem(Amount(ItemIds::Coins, 150)));
        EXPECT_TRUE(manager.HasItem(ItemIds::Coins));
        EXPECT_FALSE(manager.HasAmount(ItemIds::Coins, 1));
        EXPECT_TRUE(manager.HasAmount(ItemIds::Coins, 0));
        EXPECT_EQ(ItemsManager::Instance(), &manager);
    }
    // The destructor clears the global pointer, so Instance() does not keep pointing at a manager
    // that is gone.
    EXPECT_EQ(ItemsManager::Instance(), nullptr);
}

TEST_F(ItemsManagerTest, AddsAndSpendsThatCannotApplyChangeNothing) {
    ItemsManager manager(_storage, _converter);
    // The constructor has already saved the initial items, so writes are counted from here.
    const int writes = _storage.writes;
    // A model has no amount: adding coins to it, or spending it, fails.
    EXPECT_FALSE(manager.TryAddItem(Amount(ItemIds::FirstModel, 5)));
    EXPECT_FALSE(manager.TrySpendItem(Amount(ItemIds::FirstModel, 1)));
    // The coins hold an amount, but this record brings only a rarity, so there is nothing to add
    // to it.
    EXPECT_FALSE(manager.TryAddItem({ItemIds::Coins, {std::make_shared<RarityParameter>(ItemRarity::Epic)}}));
    EXPECT_FALSE(manager.TrySpendItem(Amount(424242, 1))) << "absent item";
    // An absent item fails even for an amount of 0, unlike an item that is present with none left.
    EXPECT_FALSE(manager.HasAmount(424242, 0));
    // A sum beyond 32 bits would wrap the count around: refused instead.
    EXPECT_TRUE(manager.TryAddItem(Amount(ItemIds::Gems, INT32_MAX)));
    // The gems started at 0, so INT32_MAX just fits and one more does not.
    EXPECT_FALSE(manager.TryAddItem(Amount(ItemIds::Gems, 1)));
    EXPECT_TRUE(manager.HasAmount(ItemIds::Gems, INT32_MAX));
    // Of all the calls so far only the large gem add succeeded, and refused calls do not save.
    EXPECT_EQ(_storage.writes, writes + 1);

    // A negative amount would turn an add into a payment and a spend into a gift: refused, logged.
    ASSERT_TRUE(manager.TryAddItem(Amount(ItemIds::Coins, 60)));
    LogCapture capture;
    EXPECT_FALSE(manager.TrySpendItem(Amount(ItemIds::Coins, -100)));
    EXPECT_FALSE(manager.TryAddItem(Amount(ItemIds::Coins, -500)));
    EXPECT_FALSE(manager.TryAddItem(Amount(777001, -5))) << "a new item with a negative amount";
    EXPECT_FALSE(manager.HasItem(777001));
    EXPECT_TRUE(manager.HasAmount(ItemIds::Coins, 60));
    EXPECT_FALSE(manager.HasAmount(ItemIds::Coins, 61));
    // One message for the spend, one for the add to the coins and one for the add of the new item.
    EXPECT_EQ(capture.Count("negative amount"), 3);
}

TEST_F(ItemsManagerTest, NewItemsAreStoredAsGivenAndStayLive) {
    ItemsManager manager(_storage, _converter);
    auto ticket = std::make_shared<AmountParameter>(3);
    EXPECT_TRUE(manager.TryAddItem({777, {ticket}}));
    EXPECT_TRUE(manager.TryAddItem(Amount(777, 4)));
    EXPECT_EQ(ticket->Count(), 7) << "the later add changed the caller's amount object";

    // A model's progress is changed in place and saved on request.
    ItemParameters model;
    // The record is filled into a local variable, but its parameters are shared pointers to the
    // live objects. Changes made through progress therefore reach the manager's own item, while
    // the stored text stays old until a save.
    ASSERT_TRUE(manager.TryGetItemModel(ItemIds::FirstModel, model));
    auto progress = model.Get<ProgressParameter>(ItemParameterType::Progress);
    ASSERT_TRUE(progress);
    // Asking for a kind of parameter that the item does not have gives a null pointer.
    EXPECT_FALSE(model.Get<AmountParameter>(ItemParameterType::Amount));
    progress->Value = {4, 8, 15};
    progress->Completed = true;
    progress->RecordTime = 93;
    manager.SaveStorage(ItemType::Model);
    EXPECT_NE(
        StoredText().find(
            R"("60002":{"id":60002,"parameters":[{"type":"Progress","value":[4,8,15],"completed":true,"rebuild":false,"time":0,"record_time":93}]})"),
        std::string::npos)
        << StoredText();
    EXPECT_NE(StoredText().find(R"("777":{"id":777,"parameters":[{"type":"Amount","value":7}]})"), std::string::npos);

    // The first manager is still alive, but the new one loads from the stored text alone, so these
    // values went through JSON and back.
    ItemsManager reloaded(_storage, _converter);
    ItemParameters back;
    ASSERT_TRUE(reloaded.TryGetItemModel(ItemIds::FirstModel, back));
    EXPECT_EQ(back.Get<ProgressParameter>(ItemParameterType::Progress)->Value, (std::vector<std::int32_t>{4, 8, 15}));
    EXPECT_TRUE(reloaded.HasAmount(777, 7));
}

TEST_F(ItemsManagerTest, MissingFirstModelIsAddedAndStoredItemsKeepTheirValues) {
    // The stored text differs from the new player's form in three ways: gems come before coins,
    // the gem amount is a string, and the first model is absent.
    _storage.SetString(
        ItemJsonSerializer::ItemStorageKey,
        R"({"storage":{"20001":{"id":20001,"parameters":[{"type":"Amount","value":"12"}]},)"
        R"("10001":{"id":10001,"parameters":[{"type":"Amount","value":40},{"type":"Rarity","value":2}]}}})");
    ItemsManager manager(_storage, _converter);
    EXPECT_TRUE(manager.HasAmount(ItemIds::Coins, 40));
    EXPECT_TRUE(manager.HasAmount(ItemIds::Gems, 12)) << "a numeric string reads as its number";
    // Loaded items keep their stored order and the added one goes to the end.
    EXPECT_EQ(manager.Storage().Ids(), (std::vector<std::int32_t>{20001, 10001, 60002}));
    // Adding the model saves the whole storage, so the string "12" is now written as the number
    // 12, and the coins keep their rarity.
    EXPECT_EQ(
        StoredText(),
        R"({"storage":{"20001":{"id":20001,"parameters":[{"type":"Amount","value":12}]},)"
        R"("10001":{"id":10001,"parameters":[{"type":"Amount","value":40},{"type":"Rarity","value":2}]},)"
        R"("60002":{"id":60002,"parameters":[{"type":"Progress","value":[],"completed":false,"rebuild":false,"time":0,"record_time":0}]}}})");
}

TEST_F(ItemsManagerTest, AmountThatIsNoNumberReadsAsNone) {
    // The amount is valid JSON of the wrong kind. Only this value is lost: the item loads with an
    // empty amount, and the storage does not count as unreadable.
    _storage.SetString(ItemJsonSerializer::ItemStorageKey,
                       R"({"storage":{"10001":{"id":10001,"parameters":[{"type":"Amount","value":{"x":1}}]}}})");
    ItemsManager manager(_storage, _converter);
    ItemParameters coins;
    ASSERT_TRUE(manager.TryGetItemModel(ItemIds::Coins, coins));
    EXPECT_FALSE(coins.Get<AmountParameter>(ItemParameterType::Amount)->Value.has_value());
    EXPECT_FALSE(manager.HasAmount(ItemIds::Coins, 1));
    // An empty amount counts as 0 in an add, so 5 coins give a balance of 5.
    EXPECT_TRUE(manager.TryAddItem(Amount(ItemIds::Coins, 5)));
    EXPECT_TRUE(manager.HasAmount(ItemIds::Coins, 5));
}

TEST_F(ItemsManagerTest, UnreadableStoredItemsAreKeptAsideNotLost) {
    // The texts fail at different depths: broken syntax, an unknown parameter type, a key that is
    // no id, a list where an object belongs, and a valid null that holds no storage at all.
    const char* broken[] = {
        "{not json",
        R"({"storage":{"10001":{"id":10001,"parameters":[{"type":"Shiny","value":1}]}}})",  // unknown kind
        R"({"storage":{"ten":{"id":10,"parameters":[]}}})",                                 // id is no number
        R"({"storage":[1,2]})",
        "null",
    };
    for (const char* text : broken) {
        // Each text gets its own storage, so what one round sets aside cannot satisfy the check of
        // the next.
        Tests::MemoryDataStorage storage;
        storage.SetString(ItemJsonSerializer::ItemStorageKey, text);
        LogCapture capture;
        ItemsManager manager(storage, _converter);
        EXPECT_TRUE(capture.Contains("[ItemsManager] The stored items cannot be read", LogLevel::Error)) << text;
        // The text is kept unchanged under a second key before the starting items take over the
        // first one; otherwise the next save would destroy it.
        EXPECT_EQ(storage.GetStringOrDefault(ItemsManager::UnreadableStorageKey, ""), text);
        EXPECT_EQ(storage.GetStringOrDefault(ItemJsonSerializer::ItemStorageKey, ""), NewPlayerJson) << text;
    }
}

TEST_F(ItemsManagerTest, ChangesInsideAScopeAreWrittenOnceAtItsEndWithTheSameTextAsAWholeWrite) {
    Tests::TempDirectory dir;
    // The items go to the in-memory storage, yet the manager watches the transactions of the
    // PlayerPrefs store, so that store has to be open for this test.
    ASSERT_TRUE(Engine::PlayerPrefs::Open(dir.Path()));
    {
        ItemsManager manager(_storage, _converter);
        // Drops the writes made for the initial items, so the counts below start at 0.
        _storage.writes = 0;
        ItemParameters model;
        ASSERT_TRUE(manager.TryGetItemModel(ItemIds::FirstModel, model));
        auto progress = model.Get<ProgressParameter>(ItemParameterType::Progress);
        {
            Engine::PreferenceTransaction frame(Engine::PlayerPrefs::Store());
            EXPECT_TRUE(manager.TryAddItem(Amount(ItemIds::Coins, 40)));
            EXPECT_TRUE(manager.TrySpendItem(Amount(ItemIds::Coins, 15)));
            EXPECT_TRUE(manager.TryAddItem({60003, {std::make_shared<ProgressParameter>()}}));
            // The progress object is live, so a direct change is not noticed by the manager;
            // SaveItem tells it that this record's text is out of date.
            progress->Value = {7, 9};
            manager.SaveItem(ItemIds::FirstModel);
            progress->Time = 31;
            manager.SaveItem(ItemIds::FirstModel);
            EXPECT_EQ(_storage.writes, 0) << "nothing is written while the scope is open";
        }
        // Five changes, namely an add, a spend, a new item and two saves of the model, end in a
        // single write. The coins stand at 0 + 40 - 15 = 25.
        EXPECT_EQ(_storage.writes, 1);
        EXPECT_EQ(StoredText(), _converter.Serialize(manager.Storage()));
        EXPECT_TRUE(manager.HasAmount(ItemIds::Coins, 25));

        // Later writes reuse the unchanged records' text and still match a whole write.
        EXPECT_TRUE(manager.TryAddItem(Amount(ItemIds::Gems, 3)));
        EXPECT_EQ(_storage.writes, 2) << "outside a scope each change is written at once";
        progress->Completed = true;
        // This is the third write; with no scope open, SaveItem writes at once as an add does.
        manager.SaveItem(ItemIds::FirstModel);
        // The text built from reused pieces is held against two full writes, one by the JSON
        // writer and one by the general converter, so a stale piece would show.
        EXPECT_EQ(StoredText(), ItemStorageJsonWriter::Write(manager.Storage()));
        EXPECT_EQ(StoredText(), _converter.Serialize(manager.Storage()));

        // A manager that goes away inside a scope writes its waiting change first.
        Engine::PlayerPrefs::Store().BeginTransaction();
        EXPECT_TRUE(manager.TryAddItem(Amount(ItemIds::Gems, 2)));
    }
    // The fourth write came from the manager's destructor while the transaction was still open.
    EXPECT_EQ(_storage.writes, 4);
    Engine::PlayerPrefs::Store().EndTransaction();
    // Ending the scope after the manager is gone must neither write again nor call back into it.
    EXPECT_EQ(_storage.writes, 4);
    ItemsManager reloaded(_storage, _converter);
    // The gems were raised by 3 and then by 2, so the change that waited at destruction was not
    // lost.
    EXPECT_TRUE(reloaded.HasAmount(ItemIds::Gems, 5));
    ItemParameters back;
    ASSERT_TRUE(reloaded.TryGetItemModel(ItemIds::FirstModel, back));
    const auto stored = back.Get<ProgressParameter>(ItemParameterType::Progress);
    EXPECT_EQ(stored->Value, (std::vector<std::int32_t>{7, 9}));
    EXPECT_EQ(stored->Time, 31);
    EXPECT_TRUE(stored->Completed);
    Engine::PlayerPrefs::Close();
}

TEST(ItemsManagerOverTheEncryptedStore, ItemsSurviveARestart) {
    // The encryption state is shared across the process, so whatever an earlier test left is
    // dropped before this directory is opened.
    Encryption::EncryptedPrefs::ResetShared();
    Tests::TempDirectory dir;
    ASSERT_TRUE(Engine::PlayerPrefs::Open(dir.Path()));
    Serialization::JsonAdapter converter(Serialization::JsonAdapter::TypeNameSettings());
    {
        // The order of these three matters: each uses the one before it, and they are destroyed in
        // reverse, so the manager can still write to the storage as it goes away.
        Encryption::FirstRunTimestamp installTime;
        Storage::DataStorageService storage(installTime);
        ItemsManager manager(storage, converter);
        EXPECT_TRUE(manager.TryAddItem(Amount(ItemIds::Coins, 250)));
    }
    // Both the open store and the shared encryption state have to go, or the second half could
    // answer from memory instead of from the directory.
    Engine::PlayerPrefs::Close();
    Encryption::EncryptedPrefs::ResetShared();
    ASSERT_TRUE(Engine::PlayerPrefs::Open(dir.Path()));
    {
        Encryption::FirstRunTimestamp installTime;
        Storage::DataStorageService storage(installTime);
        // Read before a manager exists, so the text is exactly what the first run left. Coins come
        // first in it, which is why checking the start is enough.
        EXPECT_TRUE(
            storage.GetStringOrDefault("item_storage", "")
                .starts_with(R"({"storage":{"10001":{"id":10001,"parameters":[{"type":"Amount","value":250}]})"));
        ItemsManager manager(storage, converter);
        EXPECT_TRUE(manager.HasAmount(ItemIds::Coins, 250));
    }
    Encryption::EncryptedPrefs::ResetShared();
    Engine::PlayerPrefs::Close();
}

TEST(ItemsManagerOverTheEncryptedStore, ASpoiltStoredStorageIsReportedAndKeptNotSilentlyReplaced) {
    Encryption::EncryptedPrefs::ResetShared();
    Tests::TempDirectory dir;
    ASSERT_TRUE(Engine::PlayerPrefs::Open(dir.Path()));
    Serialization::JsonAdapter converter(Serialization::JsonAdapter::TypeNameSettings());
    std::string entry, spoilt;
    {
        Encryption::FirstRunTimestamp installTime;
        Storage::DataStorageService storage(installTime);
        ItemsManager manager(storage, converter);
        const auto before = Engine::PlayerPrefs::Store().Keys();
        EXPECT_TRUE(manager.TryAddItem(Amount(ItemIds::Coins, 60)));
        for (const auto& key : Engine::PlayerPrefs::Store().Keys())
            if (Engine::PlayerPrefs::GetString(key).size() > 200) entry = key;  // the item storage: the long one
        ASSERT_FALSE(entry.empty());
        spoilt = Engine::PlayerPrefs::GetString(entry);
        // Changes one character for certain and keeps the length: an A turns into a B, anything
        // else into an A.
        spoilt[100] = spoilt[100] == 'A' ? 'B' : 'A';
        // Written past the manager, whose add was already saved. Nothing is waiting when it is
        // destroyed, so the spoilt text is not overwritten.
        Engine::PlayerPrefs::SetString(entry, spoilt);
    }
    Encryption::EncryptedPrefs::ResetShared();
    {
        LogCapture capture;
        Encryption::FirstRunTimestamp installTime;
        Storage::DataStorageService storage(installTime);
        ItemsManager manager(storage, converter);
        EXPECT_TRUE(capture.Contains("The stored string item_storage can't be read", LogLevel::Error));
        // The manager carries on with the starting items, so the balance is no longer 60.
        EXPECT_FALSE(manager.HasAmount(ItemIds::Coins, 60));
        // What is kept is the raw spoilt entry and not JSON, since it could not be turned back
        // into text.
        EXPECT_EQ(storage.GetStringOrDefault("item_storage_unreadable", ""), spoilt)
            << "the player's coins are still there for a maintainer";
    }
    // Leaves no shared state or open store behind for the next test, and closes the store before
    // its directory goes out of scope.
    Encryption::EncryptedPrefs::ResetShared();
    Engine::PlayerPrefs::Close();
}

}  // namespace
}  // namespace Kestrum::Infrastructure::Items
