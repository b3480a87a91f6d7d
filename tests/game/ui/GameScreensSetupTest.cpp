// The game scene as the game registers it, with its screens: built to the end, it shows the
// completion screen with the reward counted up and the final time.
#include "app/scenes/GameScenes.h"
#include "application/localization/LocalizationManager.h"
#include "application/localization/LocalizeText.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/complete/CompleteGameController.h"
#include "game/complete/CompleteGameView.h"
#include "game/tutorial/TutorialFinger.h"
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
    ASSERT_TRUE(StepUntil([&] { return end->view && end->view->RewardValue() == 60 && !end->view->IsCounting() &&
                                       end->view->rewardsAmount.front()->text() == "60"; },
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
    Infrastructure::Services::ServicesProvider::RegisterService<Infrastructure::Links::IInternetLink>(std::make_shared<NoInternet>());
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
