// Paying offers: an item price with its reward in one store transaction, and a video price
// counted across rewarded videos through the real advertisement manager and ad network.
#include "../../services/advertising/AdsFixture.h"
#include "engine/core/Log.h"
#include "meta/purchases/AdvertisementPrice.h"
#include "meta/purchases/AdvertisementPriceService.h"
#include "meta/purchases/ItemPrice.h"
#include "meta/purchases/PurchasesService.h"
#include "persistence/items/AmountParameter.h"
#include "support/GameServicesFixture.h"

using namespace Kestrum;
using namespace Kestrum::Meta::Purchases;
using Infrastructure::Items::AmountParameter;
using Infrastructure::Items::ItemParameters;
using Infrastructure::Items::ItemParameterType;
using nlohmann::json;

namespace {

// Pays for offers on real storage and items, in two fixtures that record each success event as a
// finalized flag with the offer id. With an item price, one call to Process takes the price and
// adds the rewards, or changes nothing. With a video price, a call shows one video, and the views
// still owed are kept in storage between calls until the last one brings the rewards. Balances are
// read back from the items manager, so an event without its reward fails the test.
ItemParameters Amount(int id, int amount) { return ItemParameters(id, {std::make_shared<AmountParameter>(amount)}); }

// An item that is missing or has no amount counts as 0, so a test can compare balances without
// checking first that the player has the item.
int Count(const Infrastructure::Items::IItemsManager& items, int id) {
    ItemParameters item;
    if (!items.TryGetItemModel(id, item)) return 0;
    auto amount = item.Get<AmountParameter>(ItemParameterType::Amount);
    return amount ? amount->Count() : 0;
}

// For prices paid with items. The source of the advertisement manager returns null, which also
// makes this the place to test how a video price is refused.
class ItemPurchaseTest : public Tests::GameServicesFixture {
protected:
    void SetUp() override {
        GameServicesFixture::SetUp();
        prices = std::make_unique<AdvertisementPriceService>(*storage, *plainConverter);
        purchases = std::make_unique<PurchasesService>(*items, *prices, [] { return nullptr; });
        purchases->PurchaseSuccessEvent().Subscribe(
            [this](bool finalized, const std::string& id) { events.emplace_back(finalized, id); });
    }
    // Brings the balance to an exact figure by spending or adding the difference, and makes no
    // call when it is already right. Going from 99 to 100 adds 1.
    void SetCoins(int coins) {
        const int now = Count(*items, 10001);
        if (now > coins) {
            ASSERT_TRUE(items->TrySpendItem(Amount(10001, now - coins)));
        }
        if (now < coins) {
            ASSERT_TRUE(items->TryAddItem(Amount(10001, coins - now)));
        }
    }

    std::unique_ptr<AdvertisementPriceService> prices;
    std::unique_ptr<PurchasesService> purchases;
    std::vector<std::pair<bool, std::string>> events;
};

// Stands on the advertising fixture instead of the game services one, so it builds its own storage
// and items.
class VideoPurchaseTest : public Tests::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        Infrastructure::Items::ParametersConverterCache::Instance().Initialize();
        storage = std::make_shared<Infrastructure::Storage::DataStorageService>();
        // Items are stored through the converter with type names, the view counts through the
        // plain one.
        items = std::make_shared<Infrastructure::Items::ItemsManager>(*storage, *typeNameConverter);
        prices = std::make_unique<AdvertisementPriceService>(*storage, *converter);
        // Without a third argument the default source of the advertisement manager is used, so the
        // videos come from the manager the test starts.
        purchases = std::make_unique<PurchasesService>(*items, *prices);
        purchases->PurchaseSuccessEvent().Subscribe(
            [this](bool finalized, const std::string& id) { events.emplace_back(finalized, id); });
    }
    void TearDown() override {
        // Goes before the base class takes down the advertising that the purchases work with.
        purchases.reset();
        AdsFixture::TearDown();
    }
    /// Asks for the offer, watches the video it shows to the end (or closes it early).
    void WatchVideo(const std::shared_ptr<const Price>& price, bool toTheEnd = true) {
        ASSERT_TRUE(WaitUntilLoaded(AdType::RewardedVideo));
        // Counted before Process, so an event raised at any moment from then on ends the wait
        // below.
        const std::size_t before = events.size();
        purchases->Process(price, {Amount(10001, 600)}, "2002");
        ASSERT_TRUE(Tests::AdsStack::CloseHouseAd(toTheEnd));
        // A video closed early raises no event, so this wait then runs to its limit, which also
        // gives a wrong late event time to show up.
        StepUntil([&] { return events.size() > before; }, 10);
    }
    // With no record stored this reads as an empty object, the same as when no offer is part paid.
    json Pending() const { return json::parse(storage->GetStringOrDefault(AdvertisementPriceService::DataKey, "{}")); }

    std::shared_ptr<Infrastructure::Serialization::JsonAdapter> converter =
        std::make_shared<Infrastructure::Serialization::JsonAdapter>();
    std::shared_ptr<Infrastructure::Serialization::JsonAdapter> typeNameConverter =
        std::make_shared<Infrastructure::Serialization::JsonAdapter>(
            Infrastructure::Serialization::JsonAdapter::TypeNameSettings());
    std::shared_ptr<Infrastructure::Storage::DataStorageService> storage;
    std::shared_ptr<Infrastructure::Items::ItemsManager> items;
    std::unique_ptr<AdvertisementPriceService> prices;
    std::unique_ptr<PurchasesService> purchases;
    std::vector<std::pair<bool, std::string>> events;
};

}  // namespace

TEST_F(ItemPurchaseTest, AnItemPriceIsPaidOnlyInFullAndPaysTheRewardsWithTheirEvents) {
    auto price = std::make_shared<ItemPrice>(Amount(10001, 100));
    // The reward includes the currency of the price, so the final balance shows both that the
    // price was taken and that the reward was added.
    const std::vector<ItemParameters> rewards{Amount(20001, 10), Amount(10001, 500)};
    // One coin short of the price, the closest case that must be refused.
    SetCoins(99);
    const int gems = Count(*items, 20001);
    // Clears what setting the balance may have reported, so the check after the refused purchase
    // sees only that purchase.
    analytics->events.clear();
    purchases->Process(price, rewards, "3002");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Count(*items, 10001), 99);
    EXPECT_EQ(Count(*items, 20001), gems);
    EXPECT_TRUE(analytics->events.empty());

    // Adds one coin straight through the items manager. The single event expected below shows that
    // this is not reported, only coins earned in the shop.
    SetCoins(100);
    purchases->Process(price, rewards, "3002");
    EXPECT_EQ(events, (std::vector<std::pair<bool, std::string>>{{true, "3002"}}));
    // 100 held, 100 paid and 500 received: 100 - 100 + 500 = 500.
    EXPECT_EQ(Count(*items, 10001), 500);
    EXPECT_EQ(Count(*items, 20001), gems + 10);
    // Coins are reported, gems are not.
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].first, "Currency_earn");
    EXPECT_EQ(analytics->events[0].second,
              (Meta::Analytics::AnalyticParameters{
                  {"Type", std::string("coin")}, {"Place", std::string("shop")}, {"Amount", std::int64_t{500}}}));
}

TEST_F(ItemPurchaseTest, AVideoPriceWithoutAnAdvertisementManagerIsRefusedAndSaysSo) {
    Engine::LogCapture log;
    purchases->Process(std::make_shared<AdvertisementPrice>(3), {Amount(10001, 600)}, "2002");
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(
        log.Contains("No advertisement manager: the video price of offer 2002 can't be paid", Engine::LogLevel::Error));
    // The refusal costs no view: the offer still asks for all 3.
    EXPECT_EQ(prices->GetViewsLeft("2002", AdvertisementPrice(3)), 3);
}

TEST_F(VideoPurchaseTest, AThreeVideoOfferCountsDownAndPaysOnceAfterTheThird) {
    StartManager();
    auto price = std::make_shared<AdvertisementPrice>(3);
    const int coins = Count(*items, 10001);
    WatchVideo(price);
    // One of three videos watched, so 3 - 1 = 2 is stored under the offer's id.
    EXPECT_EQ(Pending(), (json{{"2002", {{"views_left", 2}}}}));
    WatchVideo(price, false);  // closed early: nothing counted, nothing raised
    EXPECT_EQ(prices->GetViewsLeft("2002", *price), 2);
    WatchVideo(price);
    EXPECT_EQ(prices->GetViewsLeft("2002", *price), 1);
    // Two views are paid by now and the balance has not moved: no part of the reward is given
    // ahead of the last video.
    EXPECT_EQ(Count(*items, 10001), coins);
    WatchVideo(price);
    // Four videos were opened but only three events came, two for part payments and one for the
    // finished purchase.
    EXPECT_EQ(events, (std::vector<std::pair<bool, std::string>>{{false, "2002"}, {false, "2002"}, {true, "2002"}}));
    // The entry is removed once paid, not left at 0, which is why the next purchase finds the full
    // price again.
    EXPECT_EQ(Pending(), json::object());
    EXPECT_EQ(Count(*items, 10001), coins + 600);
    // The next purchase of the offer starts again from the full price.
    EXPECT_EQ(prices->GetViewsLeft("2002", *price), 3);
}
