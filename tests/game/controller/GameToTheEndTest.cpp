// A whole game headless: the starter model is loaded with a stored progress, built to the end
// through TryPickBrick, and the end of the game is stored.
#include "game/model/GameModel.h"
#include "persistence/items/AmountParameter.h"
#include "persistence/items/ItemIds.h"
#include "persistence/items/ItemParameterType.h"
#include "support/GameSceneFixture.h"

using namespace Kestrum::Infrastructure;
using Kestrum::Tests::GameSceneFixture;

namespace {

class GameToTheEndTest : public GameSceneFixture {
protected:
    void CompleteTutorial() {
        storage->SetInt("tutorial_completed", 1);
        MakeItems();
    }
    std::shared_ptr<Items::ProgressParameter> Progress(int id) {
        Items::ItemParameters item;
        if (!items->TryGetItemModel(id, item)) return nullptr;
        return item.Get<Items::ProgressParameter>(Items::ItemParameterType::Progress);
    }
    int Coins() {
        Items::ItemParameters item;
        if (!items->TryGetItemModel(Items::ItemIds::Coins, item)) return -1;
        return item.Get<Items::AmountParameter>(Items::ItemParameterType::Amount)->Count();
    }
};

}  // namespace

TEST_F(GameToTheEndTest, ReplaysStoredProgressBuildsToTheEndAndStoresTheEndOfTheGame) {
    CompleteTutorial();
    auto& models = MakeModels();
    models.SetModelSelected(60002);
    models.SetModelProgress(60002, {0, 1, 2});  // the floor plate and half of the first wall row
    models.SetModelTime(60002, 40);

    auto& game = StartGame();
    ASSERT_NE(game.GameModel(), nullptr);
    EXPECT_EQ(game.GetCurrentBricksCount(), 3);
    EXPECT_EQ(game.MaxBricks(), 13);
    EXPECT_EQ(view->installed, 3);
    EXPECT_EQ(view->total, 13);
    EXPECT_FLOAT_EQ(timer->seconds, 40.0f);
    EXPECT_FLOAT_EQ(game.RewardMultiplayer(), 2.0f);  // a first build pays double
    // Spawn sequence [5, 8]: the first batch lost its three installed bricks; it was spawned at once.
    ASSERT_EQ(game.SpawnBatches().size(), 1u);
    EXPECT_EQ(game.SpawnBatches()[0].size(), 8u);
    // The panel shows the row's missing kind; the camera went to the wall phase.
    ASSERT_EQ(view->cells.size(), 1u);
    EXPECT_EQ(view->cells[0].Brick->ColoredID(), "Brick2x4SolidRed");
    EXPECT_EQ(view->cells[0].Brick->Count(), 2);
    ASSERT_FALSE(camera->distances.empty());
    EXPECT_FLOAT_EQ(camera->distances.back(), 10.0f);

    // The first batch drops in over a few frames; the needed bricks are pickable, the rest not.
    ASSERT_TRUE(StepUntil([&] { return game.InGameBricks.size() == 2u && !spawner->IsSpawning(); }, 120));
    for (auto& brick : game.InGameBricks) {
        EXPECT_TRUE(brick->PhysicsState().isTrigger);
        EXPECT_EQ(brick->PhysicsState().pickingEnabled, brick->ColoredID() == "Brick2x4SolidRed");
    }
    // The ghosts of the current step are shown.
    for (auto& modelBrick : view->cells[0].Brick->modelBricks) {
        EXPECT_TRUE(modelBrick->gameObject().activeSelf());
        EXPECT_TRUE(modelBrick->IsOutlineEnabled());
    }

    // A brick that completes a group starts a routine that waits for the install animation.
    Kestrum::ApplicationState::GameState::Bricks::GameBrick* first = NeededLooseBrick();
    ASSERT_TRUE(game.TryPickBrick(first, nullptr));
    Step();
    Kestrum::ApplicationState::GameState::Bricks::GameBrick* second = NeededLooseBrick();
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(game.TryPickBrick(second, nullptr));
    EXPECT_TRUE(game.BuildingRoutineRunning());
    EXPECT_FALSE(game.TryPickBrick(second, nullptr));  // refused while the routine runs

    int offers = BuildToTheEnd() + 2;
    EXPECT_EQ(offers, 10);
    EXPECT_EQ(game.GetCurrentBricksCount(), 13);
    EXPECT_TRUE(game.InGameBricks.empty());
    EXPECT_TRUE(game.GameModel()->IsCompleted());
    EXPECT_TRUE(view->hidden);
    EXPECT_FLOAT_EQ(camera->distances.back(), 11.0f);  // the finished model's camera

    // Stored through the models service: the whole progress, completion, times; the reward; the next model.
    std::vector<int> all(13);
    for (int i = 0; i < 13; ++i) all[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(models.GetModelProgress(60002), all);
    ASSERT_NE(Progress(60002), nullptr);
    EXPECT_TRUE(Progress(60002)->Completed);
    EXPECT_EQ(storage->GetStringOrDefault("completed_models", ""), "[60002]");
    int t = static_cast<int>(timer->seconds);
    EXPECT_GE(t, 40);
    EXPECT_EQ(models.GetModelTime(60002), t);
    EXPECT_EQ(models.GetModelRecordTime(60002), t);
    EXPECT_EQ(completion->calls, 1);
    EXPECT_EQ(completion->reward, 60);
    EXPECT_FALSE(completion->showDouble);
    EXPECT_TRUE(completion->newRecord);
    EXPECT_EQ(Coins(), 60);
    EXPECT_EQ(storage->GetIntOrDefault("selected_model", 0), 60003);
    EXPECT_EQ(models.GetSelectedModel()->Id, 60003);
    EXPECT_EQ(analytics->Count("Complete_model"), 1);
    EXPECT_EQ(analytics->Count("Complete_step"), 2);  // the first batch used up, then the model
    EXPECT_EQ(analytics->Count("Start_model"), 0);    // only while the tutorial runs
    // The step end saved the progress on the way.
    ASSERT_EQ(analytics->events.size(), 4u);
    EXPECT_EQ(std::get<std::int64_t>(analytics->events[0].second.at("Step")), 1);
    EXPECT_EQ(std::get<std::string>(analytics->events[3].second.at("Type")), "coin");
    EXPECT_EQ(std::get<std::int64_t>(analytics->events[3].second.at("Amount")), 60);

    // The reward advertisement pays again and shows the merged amount.
    game.AdvertisementViewed();
    EXPECT_EQ(Coins(), 120);
    EXPECT_EQ(completion->merged, 120);
}

TEST_F(GameToTheEndTest, ANewPlayersFirstGameRunsTheTutorialFlow) {
    auto& models = MakeModels();
    models.SetModelSelected(60002);
    auto& game = StartGame();
    EXPECT_FALSE(game.TutorialWasCompleted());
    EXPECT_EQ(analytics->Count("Start_model"), 1);
    // The first brick falls straight from the spawn point; the next ones anywhere around it.
    ASSERT_TRUE(StepUntil([&] { return game.InGameBricks.size() >= 2u; }, 120));
    EXPECT_EQ(game.InGameBricks[0]->transform().position(), spawner->transform().position());
    EXPECT_EQ(game.InGameBricks[0]->transform().rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_NE(game.InGameBricks[1]->transform().rotation(), glm::quat(1, 0, 0, 0));

    BuildToTheEnd();
    // Progress is not stored at step ends during the tutorial: only the end of the game writes it.
    EXPECT_EQ(models.GetModelProgress(60002).size(), 13u);
    EXPECT_TRUE(tutorial->IsModelTutorialComplete());
    EXPECT_EQ(storage->GetIntOrDefault("tutorial_completed", 0), 1);
}
