// The controller's rules: batches, rewards, part moves, shaking, advertisement breaks and leaving.
#include <glm/gtc/epsilon.hpp>

#include "application/settings/SettingsManager.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/controller/RewardRules.h"
#include "game/model/GameModel.h"
#include "game/model/ModelPart.h"
#include "persistence/items/AmountParameter.h"
#include "persistence/items/ItemIds.h"
#include "persistence/items/ItemParameterType.h"
#include "support/GameSceneFixture.h"

using namespace Kestrum::Infrastructure;
using Kestrum::ApplicationState::GameState::Bricks::GameBrick;
using Kestrum::ApplicationState::GameState::Controller::GameController;
using Kestrum::Tests::BrickJson;
using Kestrum::Tests::GameSceneFixture;

namespace {

/// A model of one part and one phase holding `groups` groups of `perGroup` red 2x2 bricks.
std::string FlatModel(int groups, int perGroup) {
    // Brick b of group g lies at x = 2b and y = g, so the bricks of a group sit side by side and
    // the groups stack upwards. FlatModel(3, 2) gives six bricks, with the second group at (0, 1,
    // 0) and (2, 1, 0). Groups are built in the order they are written.
    std::string stages;
    for (int g = 0; g < groups; ++g) {
        std::string bricks;
        for (int b = 0; b < perGroup; ++b)
            bricks += (b ? "," : "") +
                      BrickJson("brick_2x2", "Red",
                                "\"position\": [" + std::to_string(b * 2) + ", " + std::to_string(g) + ", 0]");
        stages += std::string(g ? "," : "") + R"({"type": "group", "name": "G)" + std::to_string(g) +
                  R"(", "bricks": [)" + bricks + "]}";
    }
    return R"({"cameras": [{"distance": 20}], "stages": [{"type": "part", "name": "Main", "camera": {}, "pose": {}, "stages": [
        {"type": "phase", "name": "P", "camera": {"distance": 7}, "pose": {}, "stages": [)" +
           stages + "]}]}]}";
}

// One catalogue entry as JSON. The price follows from the order (order 1 costs 101, order 2 costs
// 102), which the prompt test counts on. `bricks` should equal the number of bricks in the model
// text, and `sequence` is the raw text of a JSON array of batch sizes.
std::string Entry(int id, int order, int reward, bool doubleFirst, int bricks, const std::string& sequence = "[]") {
    return "{\"id\": " + std::to_string(id) + ", \"name\": \"M" + std::to_string(id) +
           "\", \"order\": " + std::to_string(order) +
           ", \"unlockType\": \"BuyForCurrency\", \"costType\": \"Coin\", \"price\": " + std::to_string(100 + order) +
           ", \"rewardForBuild\": " + std::to_string(reward) +
           ", \"haveDoubleRewardForFirsBuild\": " + (doubleFirst ? "true" : "false") +
           ", \"bricksCount\": " + std::to_string(bricks) + ", \"bricksSpawnSequence\": " + sequence + "}";
}

// A test sets the tutorial state, fills the catalogue, selects a model and only then starts the
// game, since the game is started from that stored state. ResetScene between cases clears the
// scene, while coins, owned models and the selection carry over to the next case.
class GameControllerTest : public GameSceneFixture {
protected:
    /// A catalogue of the given entries; each model gets `modelText`.
    void Catalogue(const std::vector<std::string>& entries, const std::vector<int>& ids, const std::string& modelText) {
        std::string list;
        for (auto& e : entries) list += (list.empty() ? "" : ",") + e;
        remoteConfig->modelsConfig = "{\"ModelsConfigs\": [" + list + "]}";
        for (int id : ids) AddModel(id, modelText);
    }
    // The flag is stored before the service is made, so the new service starts from it. Making it
    // destroys the previous one, and the static instance is a plain pointer, so it has to be set
    // again straight away.
    void CompleteTutorial(bool complete = true) {
        storage->SetInt("tutorial_completed", complete ? 1 : 0);
        tutorial = std::make_unique<Kestrum::Features::Tutorial::TutorialService>(*storage);
        Kestrum::Features::Tutorial::TutorialService::SetInstance(tutorial.get());
    }
    // The coin item must exist with an amount, as the result is used without a check.
    int Coins() {
        Items::ItemParameters item;
        items->TryGetItemModel(Items::ItemIds::Coins, item);
        return item.Get<Items::AmountParameter>(Items::ItemParameterType::Amount)->Count();
    }
    std::vector<std::size_t> BatchSizes(const std::vector<std::vector<GameBrick*>>& batches) {
        std::vector<std::size_t> sizes;
        for (auto& b : batches) sizes.push_back(b.size());
        return sizes;
    }
};

}  // namespace

// A sequence entry counts bricks in build order, installed or not; the installed ones are then
// left out of the batch. Batches that end up empty disappear, except that a fully installed model
// still gives one empty batch. Splitting is a static function, so no game is started.
TEST_F(GameControllerTest, BatchesFollowTheSpawnSequenceAndSkipInstalledBricks) {
    auto m = Kestrum::Tests::InstantiateModel(FlatModel(1, 10));
    struct Case {
        const char* what;
        std::vector<int> installed;
        std::vector<int> sequence;
        std::vector<std::size_t> sizes;
    };
    // Take bricks 3 and 4 as installed with [3, 5]: the first batch is 0 to 2, the second covers 3
    // to 7 but keeps only 5, 6 and 7, and the two bricks beyond the sequence form the last one,
    // giving 3, 3, 2.
    const std::vector<Case> cases = {
        {"[3, 5] over 10 unbuilt bricks", {}, {3, 5}, {3, 5, 2}},
        {"the first 3 installed leave no empty batch", {0, 1, 2}, {3, 5}, {5, 2}},
        {"an empty sequence gives batches of 50", {}, {}, {10}},
        {"installed bricks inside a batch still count towards it", {3, 4}, {3, 5}, {3, 3, 2}},
        {"everything installed", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {3, 5}, {0}},
    };
    for (const Case& c : cases) {
        // One model serves all the cases, which works because restoring replaces the earlier
        // progress: the third case expects all ten bricks unbuilt right after three were
        // installed.
        m.model->RestoreProgress(c.installed);
        EXPECT_EQ(BatchSizes(GameController::SplitIntoBatches(m.model->GetBuildingBricks(), c.sequence)), c.sizes)
            << c.what;
    }
}

// The amount shown and the amount paid are rounded differently. Half of 27 is 13.5: the screen
// rounds a half to the even neighbour, 14, while the payment drops the fraction and gives 13.
TEST_F(GameControllerTest, RewardsFollowTheBuildKindAndRoundAsShownAndPaid) {
    EXPECT_EQ(Kestrum::ApplicationState::GameState::Controller::RoundHalfToEven(13.5f), 14);
    EXPECT_EQ(Kestrum::ApplicationState::GameState::Controller::RoundHalfToEven(12.5f), 12);
    CompleteTutorial();
    // The fourth model is never played. It is there so that an unowned model remains to be
    // selected after the third is finished.
    Catalogue({Entry(70001, 1, 27, true, 2), Entry(70002, 2, 27, true, 2), Entry(70003, 3, 27, false, 2),
               Entry(70004, 4, 5, true, 2)},
              {70001, 70002, 70003, 70004}, FlatModel(1, 2));
    auto& models = MakeModels();
    // 70001 was finished before and is being rebuilt.
    models.SetModelCompleted(70001, false);
    // The finished model is put back to an empty progress and marked as a rebuild, which is what
    // makes the controller choose the factor 0.5 over a first build's 1 or 2.
    models.SetModelProgress(70001, {});
    models.SetModelRebuild(70001);
    models.SetModelTime(70001, 0);
    struct Case {
        const char* what;
        int model;
        float multiplier;
        int shown;
        int paid;
        bool offerDouble;
        int nextSelected;
    };
    // The order of the cases counts, because each finished model is owned from then on: building
    // 70002 moves the selection to 70003, and building that one moves it to 70004. The video is
    // offered unless the reward was already doubled.
    const std::vector<Case> cases = {
        {"a rebuild pays half: 27 x 0.5 shows 14 and pays 13; the selection stays", 70001, 0.5f, 14, 13, true, 70001},
        {"a first build with the double reward pays twice; the next model not owned is selected", 70002, 2.0f, 54, 54,
         false, 70003},
        {"a first build without it pays once and offers the video", 70003, 1.0f, 27, 27, true, 70004},
    };
    for (const Case& c : cases) {
        models.SetModelSelected(c.model);
        // Coins pile up over the cases, so only the difference is compared.
        int before = Coins();
        auto& game = StartGame();
        EXPECT_FLOAT_EQ(game.RewardMultiplayer(), c.multiplier) << c.what;
        BuildToTheEnd();
        EXPECT_EQ(completion->reward, c.shown) << c.what;
        EXPECT_EQ(completion->showDouble, c.offerDouble) << c.what;
        EXPECT_EQ(Coins() - before, c.paid) << c.what;
        EXPECT_EQ(models.GetSelectedModel()->Id, c.nextSelected) << c.what;
        ResetScene();
    }
}

TEST_F(GameControllerTest, TheNextBatchComesOnlyWhenTheBoxIsEmpty) {
    CompleteTutorial();
    // Two groups in the first batch of 4: the box is refilled only after both groups are built.
    Catalogue({Entry(70001, 1, 10, true, 6, "[4]")}, {70001}, FlatModel(3, 2));
    MakeModels().SetModelSelected(70001);
    auto& game = StartGame();
    // Waiting for the spawner as well as the count makes sure the whole batch has been dropped
    // before the first pick.
    ASSERT_TRUE(StepUntil([&] { return game.InGameBricks.size() == 4u && !spawner->IsSpawning(); }, 200));
    // The list holds the batches still to come. Six bricks with [4] split into 4 and 2, and the
    // first has already been taken off.
    EXPECT_EQ(game.SpawnBatches().size(), 1u);
    int picked = 0;
    while (picked < 3) {
        // An offer is made only between building routines, because finishing a group starts one.
        // Three picks complete the first group and half of the second.
        if (!game.BuildingRoutineRunning())
            if (GameBrick* b = NeededLooseBrick()) {
                ASSERT_TRUE(game.TryPickBrick(b, nullptr));
                ++picked;
            }
        Step();
    }
    ASSERT_TRUE(StepUntil([&] { return !game.BuildingRoutineRunning(); }, 200));
    EXPECT_EQ(game.InGameBricks.size(), 1u);
    EXPECT_EQ(game.SpawnBatches().size(), 1u);  // the second group's last brick is still in the box
    // A step is a batch, not a group: the first group is complete, yet no step is reported.
    EXPECT_EQ(analytics->Count("Complete_step"), 0);
    // The fourth brick empties the box, and that ends the step: the progress is saved, the step is
    // reported and the last batch is taken from the list.
    ASSERT_TRUE(game.TryPickBrick(NeededLooseBrick(), nullptr));
    ASSERT_TRUE(StepUntil([&] { return !game.BuildingRoutineRunning(); }, 200));
    EXPECT_TRUE(game.SpawnBatches().empty());
    EXPECT_EQ(analytics->Count("Complete_step"), 1);
    // The step end saved the progress (the tutorial is complete).
    EXPECT_EQ(models->GetModelProgress(70001), (std::vector<int>{0, 1, 2, 3}));
    ASSERT_TRUE(StepUntil([&] { return game.InGameBricks.size() == 2u; }, 200));
}

// Without a spawn sequence both bricks arrive in one batch, but the groups are built in order, so
// only the red one of group A is needed. The blue one is refused twice over: its collider is off,
// so a tap cannot hit it, and a direct offer returns false.
TEST_F(GameControllerTest, AnOfferForAKindNotNeededIsRefusedAndChangesNothing) {
    CompleteTutorial();
    const std::string model = R"({"stages": [{"type": "part", "name": "Main", "camera": {}, "pose": {}, "stages": [
        {"type": "phase", "name": "P", "camera": {}, "pose": {}, "stages": [
          {"type": "group", "name": "A", "bricks": [)" +
                              BrickJson("brick_2x2", "Red") + R"(]},
          {"type": "group", "name": "B", "bricks": [)" +
                              BrickJson("brick_2x2", "Blue") + R"(]}]}]}]})";
    Catalogue({Entry(70001, 1, 10, true, 2)}, {70001}, model);
    MakeModels().SetModelSelected(70001);
    auto& game = StartGame();
    ASSERT_TRUE(StepUntil([&] { return game.InGameBricks.size() == 2u; }, 200));
    GameBrick* blue = nullptr;
    for (auto& b : game.InGameBricks)
        if (b->ColorName() == "Blue") blue = b.Get();
    ASSERT_NE(blue, nullptr);
    EXPECT_FALSE(blue->PickingCollider()->enabled());
    EXPECT_FALSE(game.TryPickBrick(blue, nullptr));
    EXPECT_EQ(game.GetCurrentBricksCount(), 0);
    EXPECT_EQ(game.InGameBricks.size(), 2u);
}

TEST_F(GameControllerTest, FinishedSubPartsSlideIntoPlaceUnlessTheyAreBuiltInPlace) {
    CompleteTutorial();
    // Sub has three places: modelPosition (0, 2, 0) is where it belongs inside Main, (4, 0, 0) is
    // where it is built, and its part pose (1, 0, 0) with a 90 degree turn is how Main stands
    // while Sub is installed. skipInstalling leaves the last move out.
    auto model = [](bool skip) {
        return R"({"stages": [{"type": "part", "name": "Main", "camera": {}, "pose": {}, "stages": [
          {"type": "phase", "name": "P", "camera": {}, "pose": {}, "stages": [{"type": "group", "bricks": [)" +
               BrickJson("brick_2x2", "Red") + R"(]}]},
          {"type": "part", "name": "Sub", "modelPosition": [0, 2, 0], "position": [4, 0, 0], "skipInstalling": )" +
               std::string(skip ? "true" : "false") + R"(,
           "camera": {"distance": 15}, "pose": {"position": [1, 0, 0], "rotation": [0, 90, 0]},
           "stages": [{"type": "phase", "name": "S", "camera": {}, "pose": {"position": [4, 0, 0]}, "stages": [
             {"type": "group", "bricks": [)" +
               BrickJson("brick_2x2", "Blue") + R"(]}]}]}]}]})";
    };
    // No ids are passed, because the two models differ and are added one by one below.
    Catalogue({Entry(70001, 1, 10, true, 2), Entry(70002, 2, 10, true, 2)}, {}, "");
    AddModel(70001, model(false));
    AddModel(70002, model(true));
    for (int id : {70001, 70002}) {
        const bool skip = id == 70002;
        models->SetModelSelected(id);
        auto& game = StartGame();
        auto* main = game.GameModel()->transform().Find("Main");
        auto* sub = game.GameModel()->transform().Find("Main/Sub");
        auto* mainPart = main->gameObject().GetComponent<Kestrum::ApplicationState::GameState::Model::ModelPart>();
        ASSERT_NE(sub, nullptr);
        // Note the parent's pose when the sub-part comes back into view for its slide.
        bool sawSlide = false;
        glm::vec3 mainAtSlide(0.0f);
        float mainYawAtSlide = 0.0f;
        bool subWasHidden = false;
        // The loop ends when the model is complete and no routine runs; the frame limit turns a
        // stuck build into a failed check instead of an endless test.
        for (int frame = 0; frame < 5000 && !(game.BuildingModel()->IsCompleted() && !game.BuildingRoutineRunning());
             ++frame) {
            if (!sub->gameObject().activeSelf()) subWasHidden = true;
            // Sub must have been hidden first, otherwise its ordinary visible state during the
            // build would be taken for the slide. Only the first frame of its return is noted,
            // while Main still holds the installing pose.
            if (subWasHidden && sub->gameObject().activeSelf() && !sawSlide) {
                sawSlide = true;
                mainAtSlide = main->position();
                mainYawAtSlide = main->eulerAngles().y;
            }
            if (!game.BuildingRoutineRunning())
                if (GameBrick* b = NeededLooseBrick()) game.TryPickBrick(b, nullptr);
            Step();
        }
        // The finished model turns into its own installing pose last; wait for that.
        ASSERT_TRUE(StepUntil([&] { return !mainPart->Rotating(); }, 2000));
        EXPECT_TRUE(game.GameModel()->IsCompleted());
        if (skip) {
            // Built in place: never hidden, it stays at its phase's pose and its parent does not move for it.
            EXPECT_FALSE(subWasHidden);
            EXPECT_TRUE(glm::all(glm::epsilonEqual(sub->position(), glm::vec3(4, 0, 0), 1e-3f)));
        } else {
            // Hidden, the parent turned to the sub-part's installing pose, then the slide into place.
            ASSERT_TRUE(sawSlide);
            EXPECT_TRUE(glm::all(glm::epsilonEqual(mainAtSlide, glm::vec3(1, 0, 0), 1e-3f)));
            EXPECT_NEAR(mainYawAtSlide, 90.0f, 0.2f);
            // Compared exactly: the slide ends on the configured position itself, not merely close
            // to it.
            EXPECT_EQ(sub->localPosition(), glm::vec3(0, 2, 0));
            // The camera must have been sent to Sub's own distance of 15 at some point; other
            // distances before and after it do not matter.
            EXPECT_NE(std::find(camera->distances.begin(), camera->distances.end(), 15.0f), camera->distances.end());
        }
        // Whichever way Sub was finished, Main ends at the origin again.
        EXPECT_TRUE(glm::all(glm::epsilonEqual(main->position(), glm::vec3(0, 0, 0), 1e-3f)));
        ResetScene();
    }
}

TEST_F(GameControllerTest, ShakingPushesLooseBricksOnlyWhenTheTutorialIsDoneAndTheSettingIsOn) {
    // Registered before a game starts; the same object stays in use, so changing its shake value
    // below is enough for each case.
    auto settings = std::make_shared<Settings::SettingsManager>(*storage, Settings::InputType::TapAndDrag);
    Services::ServicesProvider::RegisterService<Settings::SettingsManager>(settings);
    Catalogue({Entry(70001, 1, 10, true, 4)}, {70001}, FlatModel(1, 4));
    struct Case {
        const char* what;
        bool tutorialDone;
        bool setting;
        bool pushes;
    };
    // The pushing case first: the sensor's gravity estimate takes a while to settle after a shake.
    for (const Case& c : {Case{"tutorial done, setting on", true, true, true},
                          Case{"before the tutorial is complete", false, true, false},
                          Case{"with the setting off", true, false, false}}) {
        CompleteTutorial(c.tutorialDone);
        settings->Shake.SetValue(c.setting);
        models->SetModelSelected(70001);
        auto& game = StartGame();
        ASSERT_TRUE(StepUntil([&] { return game.InGameBricks.size() == 4u && !spawner->IsSpawning(); }, 200)) << c.what;
        // Gravity alone is the resting state. The check after it proves that the bricks have no
        // sideways speed of their own, so any found later comes from the jolt.
        Kestrum::Engine::InputInjector::Acceleration({0.0f, -9.81f, 0.0f});  // the phone at rest
        Step(2);
        // Falling straight down: no sideways motion until the phone is shaken sideways.
        for (auto& b : game.InGameBricks) EXPECT_NEAR(b->MainRigidbody()->velocity().x, 0.0f, 1e-4f) << c.what;
        Kestrum::Engine::InputInjector::Acceleration({12.0f, -9.81f, 0.0f});  // a jolt to the side
        Step(2);
        bool pushed = false;
        // One brick moving sideways is enough to count as a push; the cases without a push need
        // every brick to stay below the limit.
        for (auto& b : game.InGameBricks) pushed = pushed || std::abs(b->MainRigidbody()->velocity().x) > 0.01f;
        EXPECT_EQ(pushed, c.pushes) << c.what;
        ResetScene();
    }
}

// Four bricks with [2] make two batches, so the break falls between them. The building routine
// stays running through the break, which is why the second batch cannot come before the break
// ends.
TEST_F(GameControllerTest, AnAdvertisementBreakWaitsForTheButtonOrTheTimeoutThenSpawnsThroughTheAdvertisement) {
    CompleteTutorial();
    StartAds(R"("StageCompleted")", true);
    Catalogue({Entry(70001, 1, 10, true, 4, "[2]")}, {70001}, FlatModel(2, 2));
    MakeModels().SetModelSelected(70001);
    auto& game = StartGame();
    for (int picked = 0; picked < 2;) {
        if (!game.BuildingRoutineRunning())
            if (GameBrick* b = NeededLooseBrick()) {
                ASSERT_TRUE(game.TryPickBrick(b, nullptr));
                ++picked;
            }
        Step();
    }
    ASSERT_TRUE(StepUntil([&] { return adBreakWindow->activeSelf(); }, 200));
    EXPECT_FALSE(timer->running);
    // One second is well within the 10 s, so neither the button nor the timeout has ended the
    // wait.
    Step(60);
    EXPECT_EQ(Kestrum::Tests::AdsStack::HouseAd::Current(), nullptr);  // still waiting for the player or the 10 s
    game.StartAd();
    // The routine finishes within a few frames although the interstitial is still open: it does
    // not wait for the player to close it, and the second batch falls behind it.
    ASSERT_TRUE(StepUntil([&] { return !game.BuildingRoutineRunning(); }, 10));
    ASSERT_NE(Kestrum::Tests::AdsStack::HouseAd::Current(), nullptr);  // the interstitial is on, and counts as done
    EXPECT_FALSE(adBreakWindow->activeSelf());
    EXPECT_TRUE(timer->running);
    EXPECT_TRUE(game.SpawnBatches().empty());
    ASSERT_TRUE(StepUntil([&] { return game.InGameBricks.size() == 2u; }, 200));
}

TEST_F(GameControllerTest, LeavingAfterCompletionGoesThroughAnInterstitialWhenOneMayShow) {
    CompleteTutorial();
    Catalogue({Entry(70001, 1, 10, true, 1), Entry(70002, 2, 10, true, 1)}, {70001, 70002}, FlatModel(1, 1));
    for (bool allow : {false, true}) {
        StartAds(allow ? R"("ExitToLobbyOnComplete")" : "");
        scenes->loads.clear();
        // Each pass needs a model that has not been built yet. Playing the first one again would
        // not be a first build with the double reward, and leaving could then bring up the prompt.
        models->SetModelSelected(allow ? 70002 : 70001);
        auto& game = StartGame();
        BuildToTheEnd();
        game.EndGameCompleteClick();  // a first build with the double reward: no prompt
        EXPECT_EQ(Kestrum::Tests::AdsStack::HouseAd::Current() != nullptr, allow);
        // Without an advertisement the limit is 0 frames, so the click itself must have asked for
        // the lobby. With one, the load is asked for while the advertisement is still open, as
        // closing it afterwards succeeds.
        ASSERT_TRUE(StepUntil([&] { return !scenes->loads.empty(); }, allow ? 10 : 0));
        EXPECT_EQ(scenes->loads, (std::vector<Scenes::Scene>{Scenes::Scene::Lobby}));
        if (allow) {
            ASSERT_TRUE(Kestrum::Tests::AdsStack::CloseHouseAd());
        }
        ResetScene();
    }
}

// With [3] the box is empty again after the first brick is installed, but two bricks of the batch
// are still to fall. An empty box must not count as the end of the batch until the spawner has
// finished.
TEST_F(GameControllerTest, ABrickInstalledWhileTheBatchIsStillFallingDoesNotCutTheBatchShort) {
    CompleteTutorial();
    Catalogue({Entry(70001, 1, 10, true, 6, "[3]")}, {70001}, FlatModel(1, 6));
    models->SetModelSelected(70001);
    auto& game = StartGame();
    // The first brick is in the box before the others; install it at once.
    ASSERT_EQ(game.InGameBricks.size(), 1u);
    ASSERT_TRUE(game.TryPickBrick(game.InGameBricks[0].Get(), nullptr));
    // The pick neither completed the group of six nor ended the batch, so no routine was started.
    EXPECT_FALSE(game.BuildingRoutineRunning());
    EXPECT_EQ(game.SpawnBatches().size(), 1u);  // the next batch waits
    ASSERT_TRUE(StepUntil([&] { return !spawner->IsSpawning(); }, 200));
    // Three in the batch, less the one already installed.
    EXPECT_EQ(game.InGameBricks.size(), 2u);  // the rest of the first batch arrived
    BuildToTheEnd();
    EXPECT_EQ(game.GetCurrentBricksCount(), 6);
}

// The opposite trap to the test above: the only brick of the batch is installed while the spawner
// is still busy, so the pick cannot bring the next batch. If only picks checked for an empty box,
// the game would then stop for good with nothing left to offer.
TEST_F(GameControllerTest, TheNextBatchFollowsWhenTheBoxRanEmptyWhileItsBatchWasStillFalling) {
    CompleteTutorial();
    Catalogue({Entry(70001, 1, 10, true, 3, "[1]")}, {70001}, FlatModel(1, 3));
    models->SetModelSelected(70001);
    auto& game = StartGame();
    // The batch of one is in the box, and the spawner still waits after dropping it.
    ASSERT_EQ(game.InGameBricks.size(), 1u);
    // Without this the test would pass through the ordinary path, where the pick itself ends the
    // batch.
    ASSERT_TRUE(spawner->IsSpawning());
    ASSERT_TRUE(game.TryPickBrick(game.InGameBricks[0].Get(), nullptr));
    EXPECT_EQ(game.SpawnBatches().size(), 1u);
    // Once the spawner is done the next batch comes, without another offer.
    ASSERT_TRUE(StepUntil([&] { return game.InGameBricks.size() == 2u; }, 300));
    EXPECT_TRUE(game.SpawnBatches().empty());
    BuildToTheEnd();
    EXPECT_EQ(game.GetCurrentBricksCount(), 3);
}

// With 93 coins and the 5 paid for the rebuild the player holds 98, short of 101. The same reward
// once more would make 103, so the prompt is worth showing before leaving.
TEST_F(GameControllerTest, ThePromptShowsWhenTheRewardAgainWouldBuyTheCheapestModel) {
    CompleteTutorial();
    // Rebuild of a 10-coin model paying 5; the cheapest coin model costs 101 and the player holds 98.
    Catalogue({Entry(70001, 1, 10, true, 1), Entry(70002, 2, 10, true, 1)}, {70001}, FlatModel(1, 1));
    auto& models = MakeModels();
    models.SetModelSelected(70001);
    models.SetModelRebuild(70001);
    items->TryAddItem(Items::ItemParameters(Items::ItemIds::Coins, {std::make_shared<Items::AmountParameter>(93)}));
    auto& game = StartGame();
    auto* prompt = Kestrum::Engine::GameObject::Create("NotEnoughCoins", nullptr, false);
    // Created inactive, so its being active later can only come from the click.
    game._notEnoughtCoinsContainer = prompt;
    BuildToTheEnd();
    EXPECT_EQ(Coins(), 98);
    game.EndGameCompleteClick();
    EXPECT_TRUE(prompt->activeSelf());
    // While the prompt is up nothing is loaded; only confirming it leaves the scene.
    EXPECT_TRUE(scenes->loads.empty());
    game.EndGameCompleteConfirmClick();
    EXPECT_EQ(scenes->loads.size(), 1u);
}

namespace {
// Connection state that a test sets by hand. Changing a field tells nobody, so the test has to
// raise OnInternetStateChange itself after each change.
class FakeInternet : public Links::IInternetLink {
public:
    bool available = true;
    bool allowOffline = false;
    bool IsInternetAvailable() const override { return available; }
    bool IsAllowPlayOffline() const override { return allowOffline; }
};
}  // namespace

TEST_F(GameControllerTest, WithoutInternetTheOverlayStopsTheTimerOnceTheTutorialIsDone) {
    auto internet = std::make_shared<FakeInternet>();
    Services::ServicesProvider::RegisterService<Links::IInternetLink>(internet);
    CompleteTutorial();
    Catalogue({Entry(70001, 1, 10, true, 1)}, {70001}, FlatModel(1, 1));
    models->SetModelSelected(70001);
    auto& game = StartGame();
    auto* overlay = Kestrum::Engine::GameObject::Create("InternetOff", nullptr, false);
    // Attached only after the game has started, so the overlay is looked up when the connection
    // changes.
    game._internetOffObject = overlay;
    EXPECT_TRUE(timer->running);

    internet->available = false;
    // Losing the connection has two effects that belong together: the overlay appears and the play
    // time stops, so waiting offline is not counted.
    internet->OnInternetStateChange.Raise(false);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_FALSE(timer->running);

    // Permission to play offline does not take down an overlay that is already up; that happens
    // when the connection returns.
    internet->allowOffline = true;  // offline play allowed: nothing changes
    internet->OnInternetStateChange.Raise(false);
    EXPECT_TRUE(overlay->activeSelf());

    internet->available = true;
    // Both effects are undone together: the overlay goes and the timer runs on.
    internet->OnInternetStateChange.Raise(true);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_TRUE(timer->running);
}

// The search starts just after the current model, wraps at the end and returns the first entry
// that is not owned, or nothing when all are. From 4 with 2, 3 and 4 owned it wraps to 1.
TEST_F(GameControllerTest, TheNextModelIsTheFirstUnownedOneAfterThisOneAndAround) {
    const std::vector<std::int32_t> catalogue = {1, 2, 3, 4};
    struct Case {
        const char* what;
        std::int32_t current;
        std::vector<std::int32_t> owned;
        std::optional<std::int32_t> next;
    };
    // A current model that is not listed must start the search at the first entry. Treating it as
    // if it were that entry would begin one too late and give 2 in the third case and 3 in the
    // fourth, where 1 is right.
    const std::vector<Case> cases = {
        {"on from the current one", 2, {1, 2}, 3},
        {"around the end", 4, {2, 3, 4}, 1},
        {"from the start when this one is not listed", 9, {}, 1},
        {"the first entry counts when this one is not listed", 9, {2}, 1},
        {"none left", 3, {1, 2, 3, 4}, std::nullopt},
    };
    for (const Case& c : cases) {
        // Ownership is passed in as a question about an id, so the rule is tested with plain lists
        // and without a catalogue or stored items.
        auto owned = [&](std::int32_t id) { return std::find(c.owned.begin(), c.owned.end(), id) != c.owned.end(); };
        EXPECT_EQ(GameController::NextModelToSelect(catalogue, c.current, owned), c.next) << c.what;
    }
}
