// The video claim of the daily marathon through the real advertisement manager and ad network: a
// video watched to the end claims the next day, one closed early claims nothing and changes nothing.
#include "../../services/advertising/AdsFixture.h"
#include "meta/marathon/DailyMarathonManager.h"
#include "persistence/itementities/ItemEntityFactory.h"
#include "persistence/items/AmountParameter.h"
#include "persistence/items/ItemsManager.h"
#include "persistence/items/ParametersConverterCache.h"
#include "persistence/serialization/JsonAdapter.h"
#include "persistence/storage/DataStorageService.h"
#include "support/SettableClock.h"

namespace Kestrum::Tests {
namespace {

using Features::Marathon::DailyMarathonConfig;
using Features::Marathon::DailyMarathonManager;
using nlohmann::json;

// Puts storage, items and a marathon manager on top of the advertising fixture, so that a claim
// travels the whole way from ClaimByAdReward through a shown video and back to the item count. The
// outcome of a video isn't expected at the moment it closes: the test steps the stack on and only
// then looks at the gems and the current day. The manager is made last in SetUp and released first
// in TearDown, because it is built on the storage and converter held here.
class DailyMarathonVideoTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        using namespace Infrastructure;
        Items::ParametersConverterCache::Instance().Initialize();
        storage = std::make_shared<Storage::DataStorageService>();
        items = std::make_shared<Items::ItemsManager>(*storage, *converter);
        // The marathon manager is not handed the items, so they are registered as a service;
        // Gems() reads this same instance.
        Services::ServicesProvider::RegisterService<Items::IItemsManager>(items);
        Services::ServicesProvider::RegisterService<ItemEntities::IItemEntityFactory>(
            std::make_shared<ItemEntities::ItemEntityFactory>());
        clock = SettableClock::Register();
        json days = json::object();
        // Each of the three days pays 5 of item 20001, so one claim shows as exactly 5 more
        // whichever day it falls on.
        for (int day = 0; day < 3; ++day)
            days[std::to_string(day)] = {{"r", {{"id", 20001}, {"parameters", {{{"type", "Amount"}, {"value", 5}}}}}}};
        const json config = {{"m", {{"1", {{"id", 1}, {"a", true}, {"r", days}, {"s", {{"it", 86400}}}}}}}};
        auto parsed = std::make_shared<const DailyMarathonConfig>(config.get<DailyMarathonConfig>());
        marathons = std::make_unique<DailyMarathonManager>(*storage, *converter, [parsed] { return parsed; });
    }
    void TearDown() override {
        marathons.reset();
        AdsFixture::TearDown();
    }
    int Gems() const {
        Infrastructure::Items::ItemParameters gems;
        items->TryGetItemModel(20001, gems);
        auto amount =
            gems.Get<Infrastructure::Items::AmountParameter>(Infrastructure::Items::ItemParameterType::Amount);
        return amount ? amount->Count() : 0;
    }

    std::shared_ptr<Infrastructure::Serialization::JsonAdapter> converter =
        std::make_shared<Infrastructure::Serialization::JsonAdapter>(
            Infrastructure::Serialization::JsonAdapter::TypeNameSettings());
    std::shared_ptr<Infrastructure::Storage::DataStorageService> storage;
    std::shared_ptr<Infrastructure::Items::ItemsManager> items;
    std::shared_ptr<SettableClock> clock;
    std::unique_ptr<DailyMarathonManager> marathons;
};

TEST_F(DailyMarathonVideoTest, OnlyAVideoWatchedToTheEndClaimsTheNextDay) {
    StartManager();
    auto& marathon = *marathons->GetMarathonById(1);
    // The free claim of day 0 is what opens the video claim for day 1.
    marathon.ClaimReward(false);
    ASSERT_TRUE(marathon.IsRewardByAdAvailable());
    const int gems = Gems();

    ASSERT_TRUE(WaitUntilLoaded(AdType::RewardedVideo));
    marathon.ClaimByAdReward();
    ASSERT_TRUE(AdsStack::CloseHouseAd(false));  // closed early
    // Thirty steps leave room for a late callback, so the unchanged values below mean that no
    // claim came, not that it was still on its way.
    Step(30);
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(marathon.CurrentDay(), 1);
    EXPECT_TRUE(marathon.IsRewardByAdAvailable());

    ASSERT_TRUE(WaitUntilLoaded(AdType::RewardedVideo));
    marathon.ClaimByAdReward();
    ASSERT_TRUE(AdsStack::CloseHouseAd(true));
    // The claim may land some steps after the close, so this steps until the day changes and gives
    // up after 600.
    EXPECT_TRUE(StepUntil([&] { return marathon.CurrentDay() == 2; }, 600));
    // Exactly 5 more than before both videos: the one closed early wasn't paid afterwards either.
    EXPECT_EQ(Gems(), gems + 5);
    EXPECT_FALSE(marathon.IsRewardByAdAvailable());
    EXPECT_FALSE(marathon.IsRewardAvailable());
}

}  // namespace
}  // namespace Kestrum::Tests
