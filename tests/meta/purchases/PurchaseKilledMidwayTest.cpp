// A purchase killed part way, in a child process of its own, on a real store in a data directory:
// SIGKILL while the reward is being added (the price already taken), or as the store's commit
// begins, leaves the store with neither the payment nor the reward; a purchase left to finish
// leaves both. The next start reads one or the other, never a payment without its reward.
#include <csignal>
#include <filesystem>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/TempDirectory.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "meta/purchases/AdvertisementPriceService.h"
#include "meta/purchases/ItemPrice.h"
#include "meta/purchases/PurchasesService.h"
#include "persistence/encryption/EncryptedPrefs.h"
#include "persistence/encryption/FirstRunTimestamp.h"
#include "persistence/items/AmountParameter.h"
#include "persistence/items/ItemIds.h"
#include "persistence/items/ItemsManager.h"
#include "persistence/items/ParametersConverterCache.h"
#include "persistence/serialization/JsonAdapter.h"
#include "persistence/storage/DataStorageService.h"

namespace Kestrum::Tests {
namespace {

using namespace Infrastructure;
using Items::AmountParameter;
using Items::ItemIds;
using Items::ItemParameters;

constexpr int StartCoins = 500;
constexpr int Price = 100;
constexpr int RewardGems = 10;

enum class KillAt { Nowhere, Reward, Commit };

ItemParameters Amount(int id, int amount) { return ItemParameters(id, {std::make_shared<AmountParameter>(amount)}); }

/// The player's store on `dataDir`, open for as long as it lives.
class Save {
public:
    explicit Save(const std::filesystem::path& dataDir) {
        Encryption::EncryptedPrefs::ResetShared();
        Engine::PlayerPrefs::Open(dataDir);
        Items::ParametersConverterCache::Instance().Initialize();
        storage = std::make_unique<Storage::DataStorageService>(installTime);
        items = std::make_unique<Items::ItemsManager>(*storage, typeNames);
    }
    ~Save() {
        items.reset();
        storage.reset();
        Encryption::EncryptedPrefs::ResetShared();
        Engine::PlayerPrefs::Close();  // nothing open crosses the next fork
    }
    int Count(int id) const {
        ItemParameters item;
        if (!items->TryGetItemModel(id, item)) return 0;
        auto amount = item.Get<AmountParameter>(Items::ItemParameterType::Amount);
        return amount ? amount->Count() : 0;
    }

    Encryption::FirstRunTimestamp installTime;
    Serialization::JsonAdapter typeNames{Serialization::JsonAdapter::TypeNameSettings()};
    Serialization::JsonAdapter plain;
    std::unique_ptr<Storage::DataStorageService> storage;
    std::unique_ptr<Items::ItemsManager> items;
};

/// Buys 10 gems for 100 coins in a child process, which kills itself with SIGKILL at `kill`.
[[noreturn]] void BuyInChild(const std::filesystem::path& dataDir, KillAt kill) {
    Engine::Log::SetConsole(false);
    if (kill == KillAt::Commit) Engine::PreferenceStore::SetCommitObserver([](int) { raise(SIGKILL); });
    Save save(dataDir);
    if (kill == KillAt::Reward)
        save.items->ItemChangedEvent().Subscribe([](std::int32_t id) {
            if (id == ItemIds::Gems) raise(SIGKILL);
        });
    Meta::Purchases::AdvertisementPriceService prices(*save.storage, save.plain);
    Meta::Purchases::PurchasesService purchases(*save.items, prices, [] { return nullptr; });
    bool paid = false;
    purchases.PurchaseSuccessEvent().Subscribe([&](bool finalized, const std::string&) { paid = finalized; });
    purchases.Process(std::make_shared<Meta::Purchases::ItemPrice>(Amount(ItemIds::Coins, Price)),
                      {Amount(ItemIds::Gems, RewardGems)}, "3003");
    _exit(paid ? 0 : 3);
}

/// How the child ended: "killed", "exit N" or "?".
std::string RunChild(const std::filesystem::path& dataDir, KillAt kill) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) BuyInChild(dataDir, kill);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return "?";
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return "killed";
    return WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status)) : "?";
}

TEST(PurchaseKilledMidway, APurchaseKilledBetweenPaymentAndRewardLeavesBothOrNeitherInTheStore) {
    struct Case {
        KillAt kill;
        const char* ending;
        int coins, gems;
    };
    const Case cases[] = {
        {KillAt::Reward, "killed", StartCoins, 0},                    // the price taken, the reward on its way
        {KillAt::Commit, "killed", StartCoins, 0},                    // both written, the commit begun
        {KillAt::Nowhere, "exit 0", StartCoins - Price, RewardGems},  // left to finish
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending + std::string(" at ") + std::to_string(static_cast<int>(c.kill)));
        TempDirectory dir;
        int gemsBefore = 0;
        {
            Save save(dir.Path());
            ASSERT_TRUE(save.items->TryAddItem(Amount(ItemIds::Coins, StartCoins - save.Count(ItemIds::Coins))));
            gemsBefore = save.Count(ItemIds::Gems);
        }
        ASSERT_EQ(RunChild(dir.Path(), c.kill), c.ending);
        Save next(dir.Path());
        EXPECT_EQ(next.Count(ItemIds::Coins), c.coins);
        EXPECT_EQ(next.Count(ItemIds::Gems), gemsBefore + c.gems);
    }
}

}  // namespace
}  // namespace Kestrum::Tests
