// The shop in the real lobby: groups and cards built from the active offers, opened at the gems by
// the header's gems pill, a video offer counting its videos down on its card through the real ad
// network, a countdown in the price's place during a cooldown, an offer leaving the open shop when
// its condition stops holding, and the free-coins banner shown by the free coin pack's rule.
#include <gtest/gtest.h>

#include "application/time/Scheduler.h"
#include "application/toolkit/TimeLeftComponent.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "lobby/navigation/LobbyNavigationController.h"
#include "lobby/screens/BannersUI.h"
#include "lobby/shop/CostCurrencyViewComponent.h"
#include "lobby/shop/CostViewComponent.h"
#include "lobby/shop/ShopOfferGroupComponent.h"
#include "lobby/shop/ShopOfferViewComponent.h"
#include "lobby/shop/ShopScreenView.h"
#include "meta/offers/CooldownService.h"
#include "meta/offers/OfferConfigReader.h"
#include "meta/offers/OffersService.h"
#include "meta/purchases/AdvertisementPriceService.h"
#include "meta/purchases/PurchasesService.h"
#include "persistence/items/AmountParameter.h"
#include "support/AdsStack.h"
#include "support/LobbySceneFixture.h"

namespace Kestrum::Tests {
namespace {

using namespace ApplicationState::LobbyState;
using Infrastructure::Items::AmountParameter;
using Infrastructure::Items::ItemParameters;
using Navigation::LobbyScreenType;
using nlohmann::json;

json Amount(int id, int amount) { return {{"Id", id}, {"Amount", amount}}; }
json ItemPrice(int id, int amount) { return {{"Type", "Item"}, {"ItemCost", Amount(id, amount)}}; }
json VideoPrice(int views) { return {{"Type", "Advertisement"}, {"ViewsPrice", views}}; }
// The keys of extra are written last, so they add to the card or replace a base key of the same
// name; the default empty object leaves the card as it is. A card given {"Cooldown", 3600} gets
// that key beside its Id, View, Items and Price.
json Card(int id, json items, json price, json extra = json::object()) {
    json offer = {{"Id", id}, {"View", "OfferCard"}, {"Items", std::move(items)}, {"Price", std::move(price)}};
    for (auto& [key, value] : extra.items()) offer[key] = value;
    return offer;
}

/// Enough cards above the gems that the list has to scroll to show them, and enough below that
/// their title can reach the top of the list.
json TestStore() {
    // The two video cards differ on purpose: 2001 costs one video and then cools down, while 2002
    // costs three and has no cooldown, so it can be started again right after it pays.
    json coins = json::array({Card(2001, json::array({Amount(10001, 100)}), VideoPrice(1),
                                   {{"Name", "coins_pack_free"}, {"Cooldown", 3600}}),
                              Card(2002, json::array({Amount(10001, 400)}), VideoPrice(3))});
    // Filler cards with ids 2100 to 2104 and amounts 300 to 304. The ids have to stay distinct
    // from the others because the tests look cards up by id.
    for (int i = 0; i < 5; ++i)
        coins.push_back(Card(2100 + i, json::array({Amount(10001, 300 + i)}), ItemPrice(20001, 10)));
    // 3002 is cheap enough to be bought in a test and has a cooldown of an hour. Its price of 100
    // is also the text expected on its label.
    json gems = json::array({Card(3002, json::array({Amount(20001, 2)}), ItemPrice(10001, 100), {{"Cooldown", 3600}}),
                             Card(3003, json::array({Amount(20001, 10)}), ItemPrice(10001, 400))});
    for (int i = 0; i < 5; ++i)
        gems.push_back(Card(3100 + i, json::array({Amount(20001, 20 + i)}), ItemPrice(10001, 900)));
    // The bundle gives item 60004 and requires that 60004 is not owned, so buying it ends its own
    // condition. It is also the only offer in its group, which lets a test see the whole group go.
    return json::array(
        {{{"View", "Special"},
          {"Configs",
           json::array({{{"Id", 1001},
                         {"View", "OfferCardBundle"},
                         {"Items", json::array({{{"Id", 60004}}, Amount(20001, 5)})},
                         {"Price", ItemPrice(10001, 200)},
                         {"Conditions", json::array({{{"Type", "Own"}, {"ItemId", 60004}, {"ShouldOwn", false}}})}}})}},
         {{"View", "Coins"}, {"Configs", coins}},
         {{"View", "Gems"}, {"Configs", gems}}});
}

// Builds the offer services by hand over the fixture's storage and items, then lets the tests
// drive the real lobby with taps and frames. The services have to be registered before Open, as
// the lobby's screens are made from them.
class ShopScreenTest : public LobbySceneFixture {
protected:
    void SetUp() override {
        LobbySceneFixture::SetUp();
        ads.Register();
        // Both tutorial flags are stored before the service is built over the same storage, so
        // that the lobby is tested as a player past the tutorial sees it.
        storage->SetInt("tutorial_completed", 1);
        storage->SetInt("tutorial_completed_2", 1);
        tutorial = std::make_unique<Features::Tutorial::TutorialService>(*storage);
        Features::Tutorial::TutorialService::SetInstance(tutorial.get());
        MakeWindows();
        auto* app = Engine::GameObject::Create("Application");
        // The cooldown and offer services keep working with this scheduler after the lobby is
        // opened, so its object must survive a scene load.
        Engine::DontDestroyOnLoad(*app);
        scheduler = app->AddComponent<Infrastructure::Time::Scheduler>();
        using Infrastructure::Services::ServicesProvider;
        // The order follows the constructor arguments: purchases need the prices, and offers need
        // purchases, cooldowns and the scheduler. Moving one up would dereference a pointer that
        // is still null.
        prices = std::make_shared<Meta::Purchases::AdvertisementPriceService>(*storage, *plainConverter);
        ServicesProvider::RegisterService<Meta::Purchases::IAdvertisementPriceService>(prices);
        purchases = std::make_shared<Meta::Purchases::PurchasesService>(*items, *prices);
        ServicesProvider::RegisterService<Meta::Purchases::IPurchasesService>(purchases);
        cooldowns = std::make_shared<Meta::Offers::CooldownService>(*storage, *plainConverter, *scheduler);
        ServicesProvider::RegisterService<Meta::Offers::ICooldownService>(cooldowns);
        // The predicate accepts every id it is asked about, so it holds back no offer of the test
        // store.
        Meta::Offers::OfferConfigReader reader(*items, [](std::int32_t) { return true; });
        offers =
            std::make_shared<Meta::Offers::OffersService>(reader.Read(TestStore()), *purchases, *cooldowns, *scheduler);
        ServicesProvider::RegisterService<Meta::Offers::IOffersService>(offers);
    }
    void TearDown() override {
        // The offset is static and outlives the test. Left at 3601 seconds, it would shift the
        // clock for the tests that run afterwards in the same process.
        Engine::SystemClock::SetOffsetForTests(0);
        LobbySceneFixture::TearDown();
        AdsStack::Unregister();
    }

    // Gives null when the lobby does not open or its navigation is of another type, so callers
    // assert on the result before using it.
    Navigation::LobbyNavigationController* Open() {
        LobbyMediator* mediator = OpenLobby();
        return mediator ? dynamic_cast<Navigation::LobbyNavigationController*>(mediator->LobbyNavigationController())
                        : nullptr;
    }
    // Starts from the current mediator on each call instead of keeping a pointer, so it also finds
    // the right screen after the lobby was opened again. Without a mediator, or without a shop
    // among the screens, the result is null.
    static Shop::ShopScreenView* ShopScreen() {
        auto* mediator = LobbyMediator::Instance();
        auto* navigation =
            mediator ? dynamic_cast<Navigation::LobbyNavigationController*>(mediator->LobbyNavigationController())
                     : nullptr;
        if (navigation)
            for (const auto& [type, screen] : navigation->Screens())
                if (type == LobbyScreenType::Shop) return dynamic_cast<Shop::ShopScreenView*>(screen.Get());
        return nullptr;
    }
    void Give(int id, int amount) {
        // A failed assertion leaves only this helper: the test is marked as failed, but its body
        // runs on.
        ASSERT_TRUE(items->TryAddItem(ItemParameters(id, {std::make_shared<AmountParameter>(amount)})));
    }
    // Returns 0 both for an item that is not there and for one that carries no amount. An item
    // such as 60004, added without an amount, therefore has to be checked with HasItem.
    int Count(int id) const {
        ItemParameters item;
        if (!items->TryGetItemModel(id, item)) return 0;
        auto amount = item.Get<AmountParameter>(Infrastructure::Items::ItemParameterType::Amount);
        return amount ? amount->Count() : 0;
    }
    /// Presses the card's buy button through the engine's input.
    void Buy(Shop::ShopOfferViewComponent& card) {
        // The tap goes to a point on the screen and not to the card object, so the button must be
        // in view. This is why the tests first open the shop at the card's group.
        Engine::InputInjector::Tap(Engine::RectTransform::Of(card._buyButton->gameObject()).WorldRect().center());
        Step(3);
    }
    Engine::GameObject* FreeCoinsButton() {
        auto* banners = world().FindObjectOfType<Screens::BannersUI>();
        return banners && banners->freeCoinsButton ? &banners->freeCoinsButton->gameObject() : nullptr;
    }
    // Reads the badge's state before its text, because the label of an inactive badge may still
    // hold an old number. A card of three videos gives "3", then "2", then "hidden".
    static std::string ViewsLeft(const Shop::ShopOfferViewComponent& card) {
        const auto& cost = *card._costViewComponent;
        return cost._viewsLeftBadge->activeSelf() ? cost._viewsLeftLabel->text() : "hidden";
    }

    AdsStack ads;
    // Not owned here: the component belongs to the Application object made in SetUp.
    Infrastructure::Time::Scheduler* scheduler = nullptr;
    // Declared in the order of dependence. Members are destroyed in reverse, so the fixture lets
    // go of the offers before the services they refer to.
    std::shared_ptr<Meta::Purchases::AdvertisementPriceService> prices;
    std::shared_ptr<Meta::Purchases::PurchasesService> purchases;
    std::shared_ptr<Meta::Offers::CooldownService> cooldowns;
    std::shared_ptr<Meta::Offers::OffersService> offers;
};

TEST_F(ShopScreenTest, TheGemsPillOpensTheShopAtTheGemsAndANameNoGroupHasLeavesTheListAtItsTop) {
    auto* navigation = Open();
    ASSERT_NE(navigation, nullptr);
    auto* shop = ShopScreen();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(TapOn("Gems"));
    Step(3);
    ASSERT_EQ(navigation->CurrentScreen(), shop);
    auto* gems = shop->GroupView("Gems");
    ASSERT_NE(gems, nullptr);
    for (const char* group : {"Special", "Coins", "Gems"}) EXPECT_NE(shop->GroupView(group), nullptr) << group;
    const auto viewport = Engine::RectTransform::Of(shop->_scrollViewContainer->gameObject()).WorldRect();
    const auto group = Engine::RectTransform::Of(gems->gameObject()).WorldRect();
    // Compares the top edges of group and viewport. The filler cards below make this possible,
    // since a list cannot scroll past its end to bring a late group up.
    EXPECT_NEAR(group.yMax(), viewport.yMax(), 1.0f) << "the gems' title at the top of the list";
    // Shows that the content really moved, so the check above cannot pass merely because the group
    // was at the top from the start.
    EXPECT_GT(shop->_scrollViewContentContainer->anchoredPosition().y, 100.0f);
    ASSERT_NE(shop->OfferView("3002"), nullptr);
    EXPECT_EQ(shop->OfferView("3002")->_costViewComponent->_costCurrencyViewComponent->_label->text(), "100");

    // Leaves the shop while its list is scrolled down to the gems. Opening it again with an
    // unknown name must then bring the list back to 0, not keep the old position.
    navigation->SelectScreen(LobbyScreenType::Lobby, "");
    navigation->SelectScreen(LobbyScreenType::Shop, "Sweets");
    Step(4);
    EXPECT_NEAR(shop->_scrollViewContentContainer->anchoredPosition().y, 0.0f, 0.5f);
}

TEST_F(ShopScreenTest, AThreeVideoCardCountsItsVideosDownAndPaysAfterTheLast) {
    auto* navigation = Open();
    ASSERT_NE(navigation, nullptr);
    ads.Start();
    // A video has to be ready before the first tap on the card, as its purchase begins by showing
    // one.
    ASSERT_TRUE(ads.WaitUntilLoaded(Meta::Advertising::AdTypeKestrum::RewardedVideo));
    navigation->SelectScreen(LobbyScreenType::Shop, "Coins");
    Step(3);
    auto* card = ShopScreen()->OfferView("2002");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(ViewsLeft(*card), "3");
    // A card paid in videos shows the free marker where an item price would show its currency and
    // amount.
    EXPECT_FALSE(card->_costViewComponent->_costCurrencyViewComponent->gameObject().activeSelf());
    EXPECT_TRUE(card->_costViewComponent->_freeMarker->activeSelf());
    const int coins = Count(10001);
    // Covers the first two of the three videos. After the second one a single view is left, and
    // for that the badge is hidden instead of showing "1".
    for (const char* expected : {"2", "hidden"}) {
        Buy(*card);
        ASSERT_TRUE(AdsStack::CloseHouseAd(true));
        Step(3);
        // Looked up again instead of reused, so that the check does not depend on the card object
        // having survived the purchase.
        card = ShopScreen()->OfferView("2002");
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(ViewsLeft(*card), expected);
        // The video just watched is used up, so the next one must have loaded before the loop, or
        // the purchase after it, taps again.
        ASSERT_TRUE(ads.WaitUntilLoaded(Meta::Advertising::AdTypeKestrum::RewardedVideo, 600));
    }
    // Two of three views pay nothing, not even a part; the third below pays all 400 at once.
    EXPECT_EQ(Count(10001), coins);
    Buy(*card);
    ASSERT_TRUE(AdsStack::CloseHouseAd(true));
    Step(3);
    EXPECT_EQ(Count(10001), coins + 400);
    EXPECT_EQ(ViewsLeft(*ShopScreen()->OfferView("2002")), "3") << "the next purchase starts again";
}

TEST_F(ShopScreenTest, ABoughtCardShowsItsCooldownInsteadOfThePriceUntilItEnds) {
    auto* navigation = Open();
    ASSERT_NE(navigation, nullptr);
    // Enough for one purchase at 100. The 50 left over cannot pay for a second one after the
    // cooldown has ended, which the last part of the test relies on.
    Give(10001, 150);
    navigation->SelectScreen(LobbyScreenType::Shop, "Gems");
    Step(3);
    auto* card = ShopScreen()->OfferView("3002");
    ASSERT_NE(card, nullptr);
    const int gems = Count(20001);
    Buy(*card);
    EXPECT_EQ(Count(20001), gems + 2);
    EXPECT_EQ(Count(10001), 50);
    card = ShopScreen()->OfferView("3002");
    EXPECT_FALSE(card->_costViewComponent->gameObject().activeSelf());
    ASSERT_TRUE(card->timeLeftComponent->gameObject().activeSelf());
    Step(2);
    // A full cooldown of 3600 seconds would read one hour, so a leading "00:" means that some of
    // it has already passed. The next check makes sure that it has not run out.
    EXPECT_EQ(card->timeLeftComponent->label->text().substr(0, 3), "00:");
    EXPECT_NE(card->timeLeftComponent->label->text(), "00:00:00");
    Buy(*card);  // on cooldown: nothing happens
    EXPECT_EQ(Count(10001), 50);

    // The offset is in microseconds: 3601 seconds, one more than the cooldown, so the test need
    // not wait an hour of frames.
    Engine::SystemClock::SetOffsetForTests(3601LL * 1'000'000);
    Step(2);
    card = ShopScreen()->OfferView("3002");
    EXPECT_TRUE(card->_costViewComponent->gameObject().activeSelf());
    EXPECT_FALSE(card->timeLeftComponent->gameObject().activeSelf());

    // 100 coins short by one: nothing is spent, nothing given.
    Buy(*card);
    EXPECT_EQ(Count(10001), 50);
    EXPECT_EQ(Count(20001), gems + 2);
}

TEST_F(ShopScreenTest, AnOfferWhoseConditionStopsHoldingLeavesTheOpenShopWithinThirtyFrames) {
    auto* navigation = Open();
    ASSERT_NE(navigation, nullptr);
    navigation->SelectScreen(LobbyScreenType::Shop, "");
    Step(3);
    ASSERT_NE(ShopScreen()->OfferView("1001"), nullptr);
    // The item goes straight into the inventory and not through a purchase, so the open shop has
    // to notice the change by itself.
    ASSERT_TRUE(items->TryAddItem(ItemParameters(60004, {})));
    // One frame more than the thirty within which the shop must react, so the result does not
    // depend on where in that interval the item was added.
    Step(31);
    EXPECT_EQ(ShopScreen()->OfferView("1001"), nullptr);
    EXPECT_EQ(ShopScreen()->GroupView("Special"), nullptr) << "a group left without offers is not shown";
    EXPECT_NE(ShopScreen()->OfferView("2002"), nullptr);
}

TEST_F(ShopScreenTest, ABundleBoughtGoesBackToTheMainScreenAndLeavesTheShopWithItsCondition) {
    auto* navigation = Open();
    ASSERT_NE(navigation, nullptr);
    // Exactly the bundle's price, which is why 0 coins remain after the purchase.
    Give(10001, 200);
    navigation->SelectScreen(LobbyScreenType::Shop, "");
    Step(3);
    auto* bundle = ShopScreen()->OfferView("1001");
    ASSERT_NE(bundle, nullptr);
    Buy(*bundle);
    EXPECT_TRUE(items->HasItem(60004));
    EXPECT_EQ(Count(10001), 0);
    EXPECT_EQ(navigation->CurrentScreen()->screenType, LobbyScreenType::Lobby);
    navigation->SelectScreen(LobbyScreenType::Shop, "");
    Step(3);
    EXPECT_EQ(ShopScreen()->OfferView("1001"), nullptr) << "a model owned: the bundle is not sold again";
}

TEST_F(ShopScreenTest, TheFreeCoinsBannerShowsWhileTheFreePackCanBeTakenByAPlayerWithFourModels) {
    for (std::int32_t model : {60002, 60015, 60003}) models->SetModelCompleted(model, true);
    ASSERT_NE(Open(), nullptr);
    Engine::GameObject* banner = FreeCoinsButton();
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->activeSelf()) << "three models are not enough";

    // The fourth model is completed before the lobby is opened again. The banner is then looked up
    // anew, since the earlier pointer belongs to the first lobby.
    models->SetModelCompleted(60004, true);
    auto* navigation = Open();
    ASSERT_NE(navigation, nullptr);
    ads.Start();
    // The free pack is paid with a video, so one is loaded before the banner is checked and
    // tapped.
    ASSERT_TRUE(ads.WaitUntilLoaded(Meta::Advertising::AdTypeKestrum::RewardedVideo));
    banner = FreeCoinsButton();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->activeSelf());

    // The banner opens the shop at the coins, where the pack is taken; its cooldown hides the banner.
    ASSERT_TRUE(TapOn("FreeCoinsButton"));
    Step(3);
    auto* shop = ShopScreen();
    ASSERT_EQ(navigation->CurrentScreen(), shop);
    const auto viewport = Engine::RectTransform::Of(shop->_scrollViewContainer->gameObject()).WorldRect();
    EXPECT_NEAR(Engine::RectTransform::Of(shop->GroupView("Coins")->gameObject()).WorldRect().yMax(), viewport.yMax(),
                1.0f);
    const int coins = Count(10001);
    Buy(*shop->OfferView("2001"));
    ASSERT_TRUE(AdsStack::CloseHouseAd(true));
    Step(3);
    EXPECT_EQ(Count(10001), coins + 100);
    // The same banner object as before the purchase: the lobby was not opened again, so its
    // visibility has to follow the pack's cooldown while it lives.
    EXPECT_FALSE(banner->activeSelf());
    Engine::SystemClock::SetOffsetForTests(3601LL * 1'000'000);
    Step(2);
    EXPECT_TRUE(banner->activeSelf()) << "the pack is back once its cooldown ends";
}

}  // namespace
}  // namespace Kestrum::Tests
