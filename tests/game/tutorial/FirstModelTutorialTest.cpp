// The first-model tutorial through whole games: finished once, stored once, reported once.
#include "support/GameSceneFixture.h"

using Kestrum::Tests::GameSceneFixture;

namespace {
class FirstModelTutorialTest : public GameSceneFixture {};
}  // namespace

TEST_F(FirstModelTutorialTest, TheFirstCompletedModelCompletesTheTutorialAndASecondSendsNoSecondEvent) {
    auto& models = MakeModels();
    ASSERT_FALSE(tutorial->IsModelTutorialComplete());  // a fresh install
    models.SetModelSelected(60002);
    StartGame();
    EXPECT_FALSE(controller->TutorialWasCompleted());
    BuildToTheEnd();
    EXPECT_EQ(completion->calls, 1);
    EXPECT_TRUE(tutorial->IsModelTutorialComplete());
    EXPECT_EQ(storage->GetIntOrDefault("tutorial_completed", 0), 1);
    EXPECT_EQ(analytics->Count("Tutorial_Completed"), 1);

    ResetScene();
    models.SetModelSelected(60002);  // built again, as the lobby's rebuild starts it
    models.SetModelRebuild(60002);
    models.SetModelProgress(60002, {});
    StartGame();
    EXPECT_TRUE(controller->TutorialWasCompleted());
    BuildToTheEnd();
    EXPECT_EQ(completion->calls, 1);  // the second scene's own completion screen
    EXPECT_EQ(analytics->Count("Tutorial_Completed"), 1);
    EXPECT_EQ(storage->GetIntOrDefault("tutorial_completed", 0), 1);
}
