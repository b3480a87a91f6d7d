// End to end: a fresh installation opens the game on the starter model, the game plays itself
// through the real input path, the tutorial finger shows the first brick the way, the completion
// screen counts the reward up, and the first-model tutorial is stored as done.
#include "app/scenes/GameScenes.h"
#include "application/services/ServicesProvider.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/autoplay/Autoplay.h"
#include "game/box/BricksSpawner.h"
#include "game/complete/CompleteGameController.h"
#include "game/complete/CompleteGameView.h"
#include "game/controller/GameController.h"
#include "game/progress/BuildingStage.h"
#include "game/scene/GameScene.h"
#include "game/tutorial/TutorialFinger.h"
#include "game/tutorial/TutorialService.h"
#include "persistence/storage/DataStorageService.h"
#include "support/EngineFixture.h"

using namespace Kestrum;
using namespace Kestrum::ApplicationState::GameState;

namespace {

class FirstModelAutoplayTest : public Tests::EngineFixture {
protected:
    static constexpr unsigned SpawnSeed = 5;
    FirstModelAutoplayTest() { options.autoplay = true; }
    void SetUp() override {
        Infrastructure::Services::ServicesProvider::ClearForTests();
        EngineFixture::SetUp();
        Kestrum::RegisterGameScenes(*engine);
        world().LoadScene(Kestrum::FirstSceneName());
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Features::Tutorial::TutorialService::SetInstance(nullptr);
        Infrastructure::Services::ServicesProvider::ClearForTests();
    }
};

}  // namespace

TEST_F(FirstModelAutoplayTest, TheFingerGuidesTheFirstBrickTheModelIsBuiltTheRewardCountsUpAndTheTutorialIsStored) {
    // The box's drops seeded before the first batch falls: the same game every run.
    bool seeded = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (!seeded)
                if (auto* spawner = Scene::CurrentGameScene().spawner) {
                    spawner->Seed(SpawnSeed);
                    seeded = true;
                }
            return Controller::GameController::Instance() && Controller::GameController::Instance()->LoadIsComplete();
        },
        900));
    ASSERT_TRUE(seeded);
    auto* game = Controller::GameController::Instance();
    auto* finger = dynamic_cast<Features::Tutorial::TutorialFinger*>(game->_tutorialFingerObject.Get());
    ASSERT_NE(finger, nullptr);
    ASSERT_FALSE(Features::Tutorial::TutorialService::Instance()->IsModelTutorialComplete());

    // Before the first brick is in, the finger shows on a loose brick and points it to its spot.
    bool fingerShown = false, fingerWentToTheSpot = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (finger->finger && finger->finger->activeSelf() && finger->AttachedBrick()) {
                fingerShown = true;
                EXPECT_NE(finger->TargetBrick(), nullptr);
                if (finger->State() != Features::Tutorial::TutorialFinger::TapAndDragState::Tapping)
                    fingerWentToTheSpot = true;
            }
            return game->GetCurrentBricksCount() > 0;
        },
        3000));
    EXPECT_TRUE(fingerShown);
    EXPECT_TRUE(fingerWentToTheSpot);

    // The rest of the model, then the completion screen's count-up.
    ASSERT_TRUE(StepUntil([&] { return game->BuildingModel() && game->BuildingModel()->IsCompleted(); }, 20000))
        << "the autoplay was " << Autoplay::Autoplay::Status() << " with " << game->GetCurrentBricksCount()
        << " bricks installed";
    auto* end = Complete::CompleteGameController::Instance();
    ASSERT_TRUE(StepUntil([&] { return end && end->Started(); }, 600));
    auto* view = end->view.Get();
    ASSERT_NE(view, nullptr);
    const int reward = view->RewardValue();
    EXPECT_GT(reward, 0);
    std::vector<int> shown;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (view->IsCounting()) shown.push_back(std::stoi(view->rewardsAmount.front()->text()));
            return !shown.empty() && !view->IsCounting();
        },
        600));
    EXPECT_GT(shown.size(), 10u);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_LT(shown.front(), reward);
    EXPECT_EQ(view->rewardsAmount.front()->text(), std::to_string(reward));
    EXPECT_FALSE(finger->finger->activeSelf());  // gone for good with the tutorial
    // The model's view fills the screen and the confetti flies.
    ASSERT_NE(end->modelZoneCamera.Get(), nullptr);
    EXPECT_NEAR(end->modelZoneCamera->rect().y, 0.0f, 1e-4f);
    EXPECT_NEAR(end->modelZoneCamera->rect().height, 1.0f, 1e-4f);
    EXPECT_NEAR(end->modelZoneCamera->fieldOfView(), 50.0f, 1e-3f);
    ASSERT_FALSE(end->endGameParticles.empty());
    EXPECT_GT(end->endGameParticles.front()->particleCount(), 0);

    // Stored: a new reading of the store sees the tutorial done.
    EXPECT_TRUE(Features::Tutorial::TutorialService::Instance()->IsModelTutorialComplete());
    Infrastructure::Storage::DataStorageService reread;
    EXPECT_EQ(reread.GetIntOrDefault("tutorial_completed", 0), 1);
}
