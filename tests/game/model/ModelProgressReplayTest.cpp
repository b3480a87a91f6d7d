// Build order, numbering and the replay of stored progress onto a model instance.
#include <glm/gtc/epsilon.hpp>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "game/model/ModelBricksGroup.h"
#include "game/model/ModelPart.h"
#include "support/EngineFixture.h"
#include "support/ModelTestSupport.h"

using namespace Kestrum::ApplicationState::GameState;
using Kestrum::Tests::BrickJson;
using Kestrum::Tests::InstantiateModel;

namespace {

// Base: P1 (G1: two red 2x4 and a blue 2x2; G2: two white plates), P2 (G3: red 1x1, an ignored
// black 1x1 that keeps id 99, red 1x1), and the sub-part Roof: R1 (G4: two 2x2).
// Building ids: G1 0-2, G2 3-4, G3 5-6, G4 7-8.
const std::string HouseModel = R"({
  "version": 1, "name": "House",
  "cameras": [{"position": [0, 1, 0], "rotationX": 30, "distance": 12}],
  "stages": [{
    "type": "part", "name": "Base",
    "camera": {"position": [0, 0, 0], "rotationX": 20, "distance": 10},
    "pose": {"position": [0, 0, 0], "rotation": [0, 0, 0]},
    "stages": [
      {"type": "phase", "name": "P1", "camera": {"distance": 9}, "pose": {"position": [0, 0, 0], "rotation": [0, 0, 0]},
       "stages": [
         {"type": "group", "name": "G1", "bricks": [)" +
                               BrickJson("brick_2x4", "Red") + "," + BrickJson("brick_2x4", "Red") + "," +
                               BrickJson("brick_2x2", "Blue") + R"(]},
         {"type": "group", "name": "G2", "bricks": [)" +
                               BrickJson("plate_2x2", "White") + "," + BrickJson("plate_2x2", "White") + R"(]}
       ]},
      {"type": "phase", "name": "P2", "camera": {"distance": 9}, "pose": {"position": [0, 0.5, 0], "rotation": [0, 45, 0]},
       "stages": [
         {"type": "group", "name": "G3", "bricks": [)" +
                               BrickJson("brick_1x1", "Red") + "," +
                               BrickJson("brick_1x1", "Black", R"("ignored": true, "modelID": 99, "name": "Ignored")") +
                               "," + BrickJson("brick_1x1", "Red") + R"(]}
       ]},
      {"type": "part", "name": "Roof", "modelPosition": [0, 2, 0], "position": [5, 0, 0],
       "camera": {"distance": 14}, "pose": {"position": [1, 1, 1], "rotation": [0, 90, 0]},
       "stages": [
         {"type": "phase", "name": "R1", "camera": {"distance": 8}, "pose": {"position": [3, 0, 0], "rotation": [0, 0, 0]},
          "stages": [{"type": "group", "name": "G4", "bricks": [)" +
                               BrickJson("brick_2x2", "Red") + "," + BrickJson("brick_2x2", "Red") + R"(]}]}
       ]}
    ]}]
})";

class ModelReplayTest : public Kestrum::Tests::EngineFixture {};

bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

}  // namespace

TEST_F(ModelReplayTest, NumbersBuildingBricksInBuildOrderAndLeavesIgnoredOnesAlone) {
    auto house = InstantiateModel(HouseModel);
    ASSERT_NE(house.model, nullptr);
    auto all = house.model->GetAllBricks();
    auto building = house.model->GetBuildingBricks();
    ASSERT_EQ(all.size(), 10u);
    ASSERT_EQ(building.size(), 9u);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(building[static_cast<std::size_t>(i)]->ModelID(), i);
    Bricks::GameBrick* ignored = all[6];
    EXPECT_TRUE(ignored->IgnoredByModel());
    EXPECT_EQ(ignored->ModelID(), 99);
    // Model bricks stand still until they are loose.
    EXPECT_TRUE(building[0]->MainRigidbody()->isKinematic());
    // The references stored with the template point into the instance, not into the template.
    EXPECT_EQ(building[0]->ModelBricksGroup()->GameModel(), house.model);
    EXPECT_EQ(building[8]->ModelBricksGroup()->ParentStage()->ParentStage()->gameObject().name(), "Roof");
}

TEST_F(ModelReplayTest, ReplaysStoredListsAsStoredOrThroughTheFallback) {
    struct Case {
        const char* what;
        std::vector<int> stored;
        std::vector<int> installed;
    };
    const std::vector<Case> cases = {
        {"empty list", {}, {}},
        {"longer than the model stops at its size", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"unknown ids are skipped", {0, 42, 1}, {0, 1}},
        {"jump before the group is complete: the rest in build order", {0, 3}, {0, 1}},
        {"jump from a later group: the rest after the last replayed", {0, 1, 2, 5, 3}, {0, 1, 2, 5, 6}},
        {"finished groups then any other group replays exactly", {0, 1, 2, 5, 6, 3}, {0, 1, 2, 3, 5, 6}},
        {"out of order inside one group is fine", {2, 0, 1, 4, 3}, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        auto house = InstantiateModel(HouseModel);
        house.model->RestoreProgress(c.stored);
        EXPECT_EQ(house.InstalledIds(), c.installed) << c.what;
        for (auto* b : house.model->GetBuildingBricks())
            EXPECT_EQ(b->gameObject().activeSelf(), b->Installed()) << c.what;
        // Replays neither hide nor show bricks that are never built.
        EXPECT_TRUE(house.Find("Base/P2/G3/Ignored")->activeSelf()) << c.what;
    }
}

// A replay uses the bricks as numbered when the instance was made; a model changed since is
// replayed as it stands.
TEST_F(ModelReplayTest, ModelChangedAfterLoadingReplaysTheBricksAsTheyStand) {
    auto removed = InstantiateModel(HouseModel);
    Kestrum::Engine::World::Instance()->DestroyImmediate(&removed.Brick(1)->gameObject());
    removed.model->RestoreProgress(std::vector<int>{0, 1, 2, 3});
    EXPECT_EQ(removed.InstalledIds(), (std::vector<int>{0, 2, 3}));
    for (auto* b : removed.model->GetBuildingBricks()) EXPECT_EQ(b->gameObject().activeSelf(), b->Installed());

    auto renumbered = InstantiateModel(HouseModel);
    renumbered.Brick(2)->SetModelID(42);
    renumbered.Brick(1)->SetModelID(0);  // two bricks with id 0: the first in build order wins
    renumbered.model->RestoreProgress(std::vector<int>{0, 42});
    EXPECT_TRUE(renumbered.Brick(42)->Installed());
    EXPECT_TRUE(renumbered.model->GetBuildingBricks()[0]->Installed());
    EXPECT_FALSE(renumbered.model->GetBuildingBricks()[1]->Installed());
}

TEST_F(ModelReplayTest, OlderCountFormTakesTheFirstBuildingBricks) {
    auto house = InstantiateModel(HouseModel);
    house.model->RestoreProgress(4);
    EXPECT_EQ(house.InstalledIds(), (std::vector<int>{0, 1, 2, 3}));
    house.model->RestoreProgress(100);
    EXPECT_EQ(house.InstalledIds().size(), 9u);
}

TEST_F(ModelReplayTest, FinishedPartsSitInPlaceAndPartsUnderConstructionHoldTheirPhasePose) {
    auto house = InstantiateModel(HouseModel);
    auto& base = house.Find("Base")->transform();
    auto& roof = house.Find("Base/Roof")->transform();

    // Half of the roof: the roof holds its phase's pose.
    house.model->RestoreProgress(std::vector<int>{7});
    EXPECT_TRUE(Near(roof.position(), {3, 0, 0}));

    // The whole roof: it sits at its installed place and the base takes the roof's installing pose.
    house.model->RestoreProgress(std::vector<int>{7, 8});
    EXPECT_TRUE(Near(roof.localPosition(), {0, 2, 0}));
    EXPECT_TRUE(Near(base.position(), {1, 1, 1}));
    EXPECT_TRUE(Near(base.eulerAngles(), {0, 90, 0}));

    // A brick of the second phase placed: the base holds that phase's pose.
    auto fresh = InstantiateModel(HouseModel);
    fresh.model->RestoreProgress(std::vector<int>{0, 1, 2, 3, 4, 5});
    EXPECT_TRUE(Near(fresh.Find("Base")->transform().position(), {0, 0.5f, 0}));
    EXPECT_TRUE(Near(fresh.Find("Base")->transform().eulerAngles(), {0, 45, 0}));
}

TEST_F(ModelReplayTest, CompletionFollowsInstalledBuildingBricksOnly) {
    auto house = InstantiateModel(HouseModel);
    house.model->RestoreProgress(std::vector<int>{0, 1, 2, 3, 4, 5, 6});
    EXPECT_TRUE(house.Find("Base/P2")->GetComponent<Model::ModelStage>()->IsCompleted());  // despite the ignored brick
    EXPECT_FALSE(house.model->IsCompleted());
    house.model->RestoreProgress(std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_TRUE(house.model->IsCompleted());
}

TEST_F(ModelReplayTest, ValidateReportsGroupsPhasesPartsAndDirections) {
    auto house = InstantiateModel(HouseModel);
    std::vector<Kestrum::Engine::GameObject*> problems;
    EXPECT_FALSE(house.model->Validate(&problems));
    EXPECT_TRUE(problems.empty());

    // A phase without its camera, a brick without a direction, a group with nothing to build.
    std::string broken = HouseModel;
    broken.replace(broken.find(R"("camera": {"distance": 9}, )"), std::string(R"("camera": {"distance": 9}, )").size(),
                   "");
    auto model = InstantiateModel(broken);
    ASSERT_NE(model.model, nullptr);
    model.Find("Base/P2/G3")
        ->transform()
        .GetChild(0)
        ->gameObject()
        .GetComponent<Bricks::GameBrick>()
        ->SetConnectDirection({0, 0, 0});
    for (auto& b : model.Find("Base/P1/G2")->GetComponent<Model::ModelBricksGroup>()->bricks)
        b->SetIgnoredByModel(true);

    Kestrum::Engine::LogCapture log;
    EXPECT_TRUE(model.model->Validate(&problems));
    EXPECT_TRUE(log.Contains("Empty bricks group at phase: P1", Kestrum::Engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("Incorrect phase settings: P1", Kestrum::Engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("Missed connection direction on Brick1x1", Kestrum::Engine::LogLevel::Warning));
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0]->name(), "G2");
    EXPECT_EQ(problems[1]->name(), "P1");
    EXPECT_TRUE(model.model->Validate(nullptr));
}
