// End to end: the starter model is rebuilt (a rebuild pays half its reward and offers to double
// it), the game plays itself through the real input path, and on the completion screen it takes
// the offer: a rewarded house ad of the in-process ad network plays to its end, the autoplay
// closes it, the badges merge and the coins stored are twice the rebuild's reward.
#include <cmath>

#include "app/scenes/GameScenes.h"
#include "application/services/ServicesProvider.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/autoplay/AdWatcher.h"
#include "game/autoplay/Autoplay.h"
#include "game/box/BricksSpawner.h"
#include "game/complete/CompleteGameController.h"
#include "game/complete/CompleteGameView.h"
#include "game/controller/GameController.h"
#include "game/progress/BuildingStage.h"
#include "game/scene/GameScene.h"
#include "game/tutorial/TutorialService.h"
#include "meta/models/IModelsService.h"
#include "meta/models/ModelParametersComponent.h"
#include "persistence/items/AmountParameter.h"
#include "persistence/items/ItemIds.h"
#include "persistence/items/ItemParameterType.h"
#include "persistence/items/ItemsManager.h"
#include "persistence/serialization/JsonAdapter.h"
#include "persistence/storage/DataStorageService.h"
#include "services/advertising/AdvertisementManager.h"
#include "services/advertising/MediationAdIntegration.h"
#include "services/advertising/banners/SmallBannerService.h"
#include "services/advertising/network/HouseAdView.h"
#include "support/EngineFixture.h"

using namespace Kestrum;
using namespace Kestrum::ApplicationState::GameState;

namespace {

class DoubledRewardAutoplayTest : public Tests::EngineFixture {
protected:
    DoubledRewardAutoplayTest() { options.autoplay = true; }
    void SetUp() override {
        Infrastructure::Services::ServicesProvider::ClearForTests();
        Meta::Advertising::Banners::SmallBannerService::Reset();
        Engine::Network::SetReachabilityOverride(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        EngineFixture::SetUp();
        // A device whose ads asked for their permission before: a new player's ads would
        // otherwise wait for the first rank-up celebration to be closed.
        Engine::PlayerPrefs::SetInt(Meta::Advertising::MediationAdIntegration::CoarsePermissionPreference, 1);
        Kestrum::RegisterGameScenes(*engine);
        world().LoadScene(Kestrum::FirstSceneName());
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Features::Tutorial::TutorialService::SetInstance(nullptr);
        Meta::Advertising::Banners::SmallBannerService::Reset();
        Engine::Network::SetReachabilityOverride(std::nullopt);
        Infrastructure::Services::ServicesProvider::ClearForTests();
    }
};

int StoredCoins() {
    Infrastructure::Storage::DataStorageService storage;
    Infrastructure::Serialization::JsonSerializerSettings settings;
    settings.TypeNames = Infrastructure::Serialization::TypeNameHandling::Auto;
    settings.NullValues = Infrastructure::Serialization::NullValueHandling::Ignore;
    settings.Format = Infrastructure::Serialization::Formatting::None;
    Infrastructure::Serialization::JsonAdapter converter(settings);
    Infrastructure::Items::ItemsManager items(storage, converter);
    Infrastructure::Items::ItemParameters coins;
    if (!items.TryGetItemModel(Infrastructure::Items::ItemIds::Coins, coins)) return 0;
    auto amount = coins.Get<Infrastructure::Items::AmountParameter>(Infrastructure::Items::ItemParameterType::Amount);
    return amount ? amount->Count() : 0;
}

}  // namespace

TEST_F(DoubledRewardAutoplayTest, ARebuildsRewardIsDoubledByAWatchedHouseAdAndStoredTwice) {
    // The starter model is being rebuilt once the models service exists, before the game loads it.
    Meta::Models::IModelsService* models = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (Infrastructure::Services::ServicesProvider::HasService<Meta::Models::IModelsService>())
                models = Infrastructure::Services::ServicesProvider::GetService<Meta::Models::IModelsService>();
            return models != nullptr;
        },
        600));
    const auto& starter = models->AllModelsItemEntitiesList().front();
    models->SetModelRebuild(starter.Id);
    const int rewardForBuild = starter.GetComponent<Meta::Models::ModelParametersComponent>()->Data.rewardForBuild;
    const int rebuildReward = static_cast<int>(0.5f * static_cast<float>(rewardForBuild));  // half, cut towards zero
    ASSERT_GT(rebuildReward, 0);

    bool seeded = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (!seeded)
                if (auto* spawner = Scene::CurrentGameScene().spawner) {
                    spawner->Seed(5);
                    seeded = true;
                }
            return Controller::GameController::Instance() && Controller::GameController::Instance()->LoadIsComplete();
        },
        900));
    auto* game = Controller::GameController::Instance();
    ASSERT_TRUE(StepUntil([&] { return game->BuildingModel() && game->BuildingModel()->IsCompleted(); }, 20000))
        << "the autoplay was " << Autoplay::Autoplay::Status();
    auto* end = Complete::CompleteGameController::Instance();
    ASSERT_TRUE(StepUntil([&] { return end && end->Started(); }, 600));
    EXPECT_TRUE(end->view->advertisementButton->gameObject().activeSelf());  // the x2 offer of a rebuild
    ASSERT_TRUE(StepUntil([&] { return StoredCoins() == rebuildReward; }, 60));

    // The autoplay takes the offer: a rewarded house ad plays, turning a model of the catalogue.
    using Meta::Advertising::Network::HouseAdView;
    ASSERT_TRUE(StepUntil([] { return HouseAdView::Current() != nullptr; }, 1200)) << Autoplay::Autoplay::Status();
    EXPECT_EQ(HouseAdView::Current()->Format(), Meta::Advertising::Network::AdFormat::Rewarded);
    EXPECT_FALSE(HouseAdView::Current()->Title().empty());
    EXPECT_EQ(StoredCoins(), rebuildReward);  // nothing more while the video runs
    ASSERT_TRUE(StepUntil([] { return HouseAdView::Current() == nullptr; }, 1800)) << Autoplay::Autoplay::Status();
    ASSERT_TRUE(StepUntil([&] { return !Autoplay::AdWatcher::Busy(); }, 600));

    EXPECT_EQ(StoredCoins(), 2 * rebuildReward);
    EXPECT_FALSE(end->view->advertisementButton->gameObject().activeSelf());
    EXPECT_EQ(end->view->mergedRewardAmount->text(),
              std::to_string(static_cast<int>(std::nearbyint(0.5 * rewardForBuild * 2))));
    EXPECT_EQ(Autoplay::AdWatcher::Instance()->AdsClosed(), 1);
}
