// A whole game headless: the starter model is loaded with a stored progress, built to the end
// through TryPickBrick, and the end of the game is stored.
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/ModelCameraSettings.h"
#include "game/model/GameModel.h"
#include "game/model/ModelPhase.h"
#include "persistence/items/AmountParameter.h"
#include "persistence/items/ItemIds.h"
#include "persistence/items/ItemParameterType.h"
#include "support/GameSceneFixture.h"

using namespace Kestrum::Infrastructure;
using Kestrum::ApplicationState::GameState::Bricks::GameBrick;
using Kestrum::Tests::GameSceneFixture;

namespace {

class GameToTheEndTest : public GameSceneFixture {
protected:
    void CompleteTutorial() {
        storage->SetInt("tutorial_completed", 1);
        tutorial = std::make_unique<Kestrum::Features::Tutorial::TutorialService>(*storage);
        Kestrum::Features::Tutorial::TutorialService::SetInstance(tutorial.get());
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
    /// The camera distance authored into the first phase of the model's first part.
    static float FirstPhaseDistance(const Kestrum::ApplicationState::GameState::Model::GameModel& model) {
        using namespace Kestrum::ApplicationState::GameState::Model;
        auto* part = dynamic_cast<ModelRootStage*>(model.Stages.at(0).Get());
        auto* phase = part ? dynamic_cast<ModelPhase*>(part->Stages.at(0).Get()) : nullptr;
        return phase && phase->PhaseCameraSettings ? phase->PhaseCameraSettings->Distance() : -1.0f;
    }
};

}  // namespace

TEST_F(GameToTheEndTest, ReplaysStoredProgressBuildsToTheEndAndStoresTheEndOfTheGame) {
    CompleteTutorial();
    auto& models = MakeModels();
    models.SetModelSelected(60002);
    models.SetModelProgress(60002, {0, 1, 2});  // three of the duck's four feet plates
    models.SetModelTime(60002, 40);

    auto& game = StartGame();
    ASSERT_NE(game.GameModel(), nullptr);
    EXPECT_EQ(game.GetCurrentBricksCount(), 3);
    EXPECT_EQ(game.MaxBricks(), 20);
    EXPECT_EQ(view->installed, 3);
    EXPECT_EQ(view->total, 20);
    EXPECT_FLOAT_EQ(timer->seconds, 40.0f);
    EXPECT_FLOAT_EQ(game.RewardMultiplayer(), 2.0f);  // a first build pays double
    // Spawn sequence [6, 14]: the first batch lost its three installed bricks; it was spawned at once.
    ASSERT_EQ(game.SpawnBatches().size(), 1u);
    EXPECT_EQ(game.SpawnBatches()[0].size(), 14u);
    // The panel shows the group's missing kind; the camera went to the feet phase.
    ASSERT_EQ(view->cells.size(), 1u);
    EXPECT_EQ(view->cells[0].Brick->ColoredID(), "Plate1x2SolidOrange");
    EXPECT_EQ(view->cells[0].Brick->Count(), 1);
    ASSERT_FALSE(camera->distances.empty());
    EXPECT_FLOAT_EQ(camera->distances.back(), FirstPhaseDistance(*game.GameModel()));

    // The first batch drops in over a few frames, as triggers until they leave the spawn volume.
    ASSERT_TRUE(StepUntil([&] { return game.InGameBricks.size() == 3u && !spawner->IsSpawning(); }, 120));
    int pickable = 0;
    for (auto& brick : game.InGameBricks) {
        EXPECT_TRUE(brick->MainCollider()->isTrigger());
        // Only the kind the current group needs may be picked: the missing plate, not the body bricks.
        EXPECT_EQ(brick->PickingCollider()->enabled(), game.GetPickingBrick(brick->ColoredID()) != nullptr);
        pickable += brick->PickingCollider()->enabled() ? 1 : 0;
        EXPECT_FALSE(brick->MainRigidbody()->isKinematic());
    }
    EXPECT_EQ(pickable, 1);
    // The ghosts of the current step are shown.
    for (auto& modelBrick : view->cells[0].Brick->modelBricks) {
        EXPECT_TRUE(modelBrick->gameObject().activeSelf());
        EXPECT_TRUE(modelBrick->IsOutlineEnabled());
    }

    // The brick that completes the group starts a routine that waits for the install animation, and
    // offers are refused meanwhile.
    int offers = 0;
    while (!game.BuildingRoutineRunning()) {
        auto* brick = NeededLooseBrick();
        ASSERT_NE(brick, nullptr);
        ASSERT_TRUE(game.TryPickBrick(brick, nullptr));
        ++offers;
    }
    EXPECT_EQ(offers, 1);
    Step();
    ASSERT_TRUE(game.BuildingRoutineRunning());
    // The rest of the first batch waits for later groups; any loose brick offered now is refused:
    // the routine still runs.
    GameBrick* anyBrick = game.InGameBricks.empty() ? nullptr : game.InGameBricks.front().Get();
    EXPECT_TRUE(game.InGameBricks.empty() || !game.TryPickBrick(anyBrick, nullptr));

    offers += BuildToTheEnd();
    EXPECT_EQ(offers, 17);
    EXPECT_EQ(game.GetCurrentBricksCount(), 20);
    EXPECT_TRUE(game.InGameBricks.empty());
    EXPECT_TRUE(game.GameModel()->IsCompleted());
    EXPECT_TRUE(view->hidden);
    EXPECT_FLOAT_EQ(camera->distances.back(),
                    game.GameModel()->Cameras.at(0)->Distance());  // the finished model's camera

    // Stored through the models service: the whole progress, completion, times; the reward; the next model.
    std::vector<int> all(20);
    for (int i = 0; i < 20; ++i) all[static_cast<std::size_t>(i)] = i;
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
    EXPECT_EQ(storage->GetIntOrDefault("selected_model", 0), 60015);  // the next model of the catalogue
    EXPECT_EQ(models.GetSelectedModel()->Id, 60015);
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
    // The first brick falls straight from the spawn point; the next ones anywhere around it.
    struct Drop {
        glm::vec3 position;
        glm::quat rotation;
    };
    std::vector<Drop> drops;
    auto& game = StartGame([&](Kestrum::ApplicationState::GameState::Box::BricksSpawner& s) {
        s.SpawnEvent.Subscribe([&](GameBrick* b) {
            drops.push_back({b->transform().position(), b->transform().rotation()});
        });
    });
    EXPECT_FALSE(game.TutorialWasCompleted());
    EXPECT_EQ(analytics->Count("Start_model"), 1);
    ASSERT_TRUE(StepUntil([&] { return drops.size() >= 2u; }, 120));
    EXPECT_EQ(drops[0].position, spawner->transform().position());
    EXPECT_EQ(drops[0].rotation, glm::quat(1, 0, 0, 0));
    EXPECT_NE(drops[1].rotation, glm::quat(1, 0, 0, 0));

    BuildToTheEnd();
    // Progress is not stored at step ends during the tutorial: only the end of the game writes it.
    EXPECT_EQ(models.GetModelProgress(60002).size(), 20u);
    EXPECT_TRUE(tutorial->IsModelTutorialComplete());
    EXPECT_EQ(storage->GetIntOrDefault("tutorial_completed", 0), 1);
}

TEST_F(GameToTheEndTest, AModelStoredWithEveryBrickButNotCompletedEndsWhenItLoadsAndPaysOnce) {
    CompleteTutorial();
    auto& models = MakeModels();
    models.SetModelSelected(60002);
    std::vector<int> all(20);
    for (int i = 0; i < 20; ++i) all[static_cast<std::size_t>(i)] = i;
    models.SetModelProgress(60002, all);  // the completed flag was never written

    StartGame();
    ASSERT_TRUE(StepUntil([&] { return completion->calls == 1 && !controller->BuildingRoutineRunning(); }, 30));
    EXPECT_TRUE(controller->InGameBricks.empty());
    EXPECT_TRUE(view->hidden);
    EXPECT_TRUE(Progress(60002)->Completed);
    EXPECT_EQ(storage->GetStringOrDefault("completed_models", ""), "[60002]");
    EXPECT_EQ(completion->reward, 60);
    EXPECT_EQ(Coins(), 60);
    EXPECT_EQ(analytics->Count("Complete_model"), 1);

    // Coming back to the finished model shows its end again without paying a second time.
    ResetScene();
    models.SetModelSelected(60002);
    StartGame();
    ASSERT_TRUE(StepUntil([&] { return completion->calls == 1 && !controller->BuildingRoutineRunning(); }, 30));
    EXPECT_EQ(Coins(), 60);
    EXPECT_EQ(analytics->Count("Complete_model"), 1);
}

TEST_F(GameToTheEndTest, SavingWhileTheLastBrickGoesInStoresTheCompletionAndPaysOnce) {
    CompleteTutorial();
    auto& models = MakeModels();
    models.SetModelSelected(60002);
    std::vector<int> allButLast(19);
    for (int i = 0; i < 19; ++i) allButLast[static_cast<std::size_t>(i)] = i;
    models.SetModelProgress(60002, allButLast);
    auto& game = StartGame();
    ASSERT_TRUE(StepUntil([&] { return NeededLooseBrick() != nullptr; }, 300));
    ASSERT_TRUE(game.TryPickBrick(NeededLooseBrick(), nullptr));
    Step();
    ASSERT_TRUE(game.BuildingRoutineRunning()) << "the last brick's routine waits for its animations";

    // The home button saves and leaves while the routine still runs.
    game.SaveModelProgress();
    ResetScene();
    ASSERT_NE(Progress(60002), nullptr);
    EXPECT_EQ(Progress(60002)->Value.size(), 20u);
    EXPECT_TRUE(Progress(60002)->Completed);
    EXPECT_EQ(Coins(), 60);
    EXPECT_EQ(storage->GetIntOrDefault("selected_model", 0), 60015);  // the next model of the catalogue

    // The same save in a scene that goes on: the routine's own end does not pay again.
    models.SetModelCompleted(60002, false);
    models.SetModelProgress(60002, allButLast);
    models.SetModelSelected(60002);
    auto& again = StartGame();
    ASSERT_TRUE(StepUntil([&] { return NeededLooseBrick() != nullptr; }, 300));
    ASSERT_TRUE(again.TryPickBrick(NeededLooseBrick(), nullptr));
    Step();
    again.SaveModelProgress();
    ASSERT_TRUE(StepUntil([&] { return !again.BuildingRoutineRunning(); }, 600));
    EXPECT_EQ(completion->calls, 1);
    EXPECT_EQ(Coins(), 120) << "one reward per finished build";
}

TEST_F(GameToTheEndTest, TheProgressShowsTheBricksTheReplayInstalled) {
    CompleteTutorial();
    auto& models = MakeModels();
    struct Case {
        std::vector<int> stored;
        int shown;
    };
    // Repeated and unknown ids in a stored list install nothing more.
    for (const Case& c : {Case{{0, 0, 1}, 2}, Case{{0, 1, 9999}, 2}, Case{{}, 0}}) {
        models.SetModelSelected(60002);
        models.SetModelProgress(60002, c.stored);
        auto& game = StartGame();
        EXPECT_EQ(game.GetCurrentBricksCount(), c.shown);
        EXPECT_EQ(view->installed, c.shown);
        EXPECT_EQ(view->total, 20);
        ASSERT_TRUE(StepUntil([&] { return NeededLooseBrick() != nullptr; }, 300));
        ASSERT_TRUE(game.TryPickBrick(NeededLooseBrick(), nullptr));
        EXPECT_EQ(view->installed, c.shown + 1);
        ResetScene();
    }
}
