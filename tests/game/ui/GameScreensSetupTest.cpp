// The game scene as the game registers it, with its screens: built to the end, it shows the
// completion screen with the reward counted up and the final time.
#include "app/scenes/GameScenes.h"
#include "application/localization/LocalizationManager.h"
#include "application/localization/LocalizeText.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/complete/CompleteGameController.h"
#include "game/complete/CompleteGameView.h"
#include "game/tutorial/TutorialFinger.h"
#include "game/ui/AdBreakView.h"
#include "game/ui/GameUIController.h"
#include "game/ui/TimerComponent.h"
#include "support/GameSceneFixture.h"
#include "support/LocalizedTextFit.h"

using namespace Kestrum;
using namespace Kestrum::ApplicationState::GameState;

namespace {

class GameScreensSetupTest : public Tests::GameSceneFixture {
protected:
    /// The registered "Game" scene, loaded and started as its loader would.
    Controller::GameController& LoadGameScene() {
        Kestrum::RegisterGameScenes(*engine);
        world().LoadScene("Game");
        Step();
        controller = Controller::GameController::Instance();
        EXPECT_NE(controller, nullptr);
        controller->Init();
        EXPECT_TRUE(StepUntil([&] { return controller->LoadIsComplete(); }, 10));
        return *controller;
    }
};

}  // namespace

TEST_F(GameScreensSetupTest, TheFirstModelEndsOnTheCompletionScreenWithItsRewardAndTime) {
    MakeModels().SetModelSelected(60002);
    auto& game = LoadGameScene();
    auto* end = Complete::CompleteGameController::Instance();
    auto* ui = UI::GameUIController::Instance();
    ASSERT_NE(end, nullptr);
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->timer.Get(), nullptr);
    // The controller found the screens' parts: the finger follows the first loose brick.
    auto* finger = dynamic_cast<Features::Tutorial::TutorialFinger*>(game._tutorialFingerObject.Get());
    ASSERT_NE(finger, nullptr);
    ASSERT_TRUE(StepUntil([&] { return finger->AttachedBrick() != nullptr; }, 240));
    EXPECT_NE(finger->TargetBrick(), nullptr);

    BuildToTheEnd();
    ASSERT_TRUE(end->Started());
    EXPECT_FALSE(ui->timer->IsActive());
    EXPECT_TRUE(tutorial->IsModelTutorialComplete());

    // The reward of a first build of the starter model: double its 30 coins, counted up.
    ASSERT_TRUE(StepUntil(
        [&] {
            return end->view && end->view->RewardValue() == 60 && !end->view->IsCounting() &&
                   end->view->rewardsAmount.front()->text() == "60";
        },
        600));
    EXPECT_NEAR(ui->gameCanvasGroup->alpha(), 0.0f, 1e-4f);
    EXPECT_EQ(end->view->newRecordLabelObject->activeSelf(), true);  // no record was stored yet
    EXPECT_FALSE(end->ShowDoubleReward());  // the starter model pays double on its first build already
}

namespace {
class NoInternet : public Infrastructure::Links::IInternetLink {
public:
    bool IsInternetAvailable() const override { return false; }
    bool IsAllowPlayOffline() const override { return false; }
};
}  // namespace

TEST_F(GameScreensSetupTest, StartingOfflineWhereOfflinePlayIsNotAllowedShowsTheNoticeAndStopsTheTimerAtOnce) {
    storage->SetInt("tutorial_completed", 1);
    MakeItems();
    Infrastructure::Services::ServicesProvider::RegisterService<Infrastructure::Links::IInternetLink>(
        std::make_shared<NoInternet>());
    MakeModels().SetModelSelected(60002);
    auto& game = LoadGameScene();
    ASSERT_NE(game._internetOffObject.Get(), nullptr);
    EXPECT_TRUE(game._internetOffObject->activeSelf()) << "no internet change is needed to show it";
    auto* ui = UI::GameUIController::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(ui->timer->IsActive());
}

TEST_F(GameScreensSetupTest, EveryLocalizedTextOfTheGameScreensFitsItsBoxInEveryLanguage) {
    using Infrastructure::Localization::LocalizationManager;
    using Infrastructure::Localization::LocalizeText;
    LocalizationManager::Initialize("English");
    MakeModels().SetModelSelected(60002);
    LoadGameScene();
    const auto texts = world().FindObjectsOfType<LocalizeText>(true);
    ASSERT_GE(texts.size(), 10u);
    Kestrum::Tests::ExpectLocalizedTextsFitInEveryLanguage(texts);
}

TEST_F(GameScreensSetupTest, TheAdBreakWindowOfTheGameSceneCountsDownAndEndsAfterItsTimeoutInAnInterstitial) {
    storage->SetInt("tutorial_completed", 1);
    MakeItems();
    StartAds(R"("StageCompleted")", true);
    MakeModels().SetModelSelected(60002);  // batches of 6 and 14 bricks
    auto& game = LoadGameScene();
    auto* ui = UI::GameUIController::Instance();
    Engine::GameObject* window = game._adBreakWindow.Get();
    ASSERT_NE(window, nullptr);
    auto* view = window->GetComponent<UI::AdBreakView>();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(window->activeSelf());

    // The first batch in: the break opens, the timer stops and the countdown starts from ten seconds.
    for (int frame = 0; frame < 3000 && !window->activeSelf(); ++frame) {
        if (!game.BuildingRoutineRunning())
            if (GameBrick* brick = NeededLooseBrick()) game.TryPickBrick(brick, nullptr);
        Step();
    }
    ASSERT_TRUE(window->activeSelf());
    EXPECT_FALSE(ui->timer->IsActive());
    EXPECT_EQ(view->countdown->text(), "Starts in 10");
    const std::size_t batchesLeft = game.SpawnBatches().size();
    Step(5 * 60);
    EXPECT_EQ(view->countdown->text(), "Starts in 5");
    EXPECT_EQ(Tests::AdsStack::HouseAd::Current(), nullptr);
    EXPECT_EQ(game.SpawnBatches().size(), batchesLeft);

    // Without a press the break ends after its ten seconds: the interstitial, then the next batch.
    ASSERT_TRUE(StepUntil([] { return Tests::AdsStack::HouseAd::Current() != nullptr; }, 5 * 60 + 10));
    ASSERT_TRUE(StepUntil([&] { return !window->activeSelf(); }, 10));
    EXPECT_TRUE(ui->timer->IsActive());
    EXPECT_EQ(game.SpawnBatches().size(), batchesLeft - 1);
    EXPECT_TRUE(Tests::AdsStack::CloseHouseAd());
}
