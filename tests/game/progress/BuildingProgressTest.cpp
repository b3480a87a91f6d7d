// The progress tree built after a replay: current chain, brick kinds, picking and advancing.
#include "game/model/ModelBricksGroup.h"
#include "game/model/ModelPart.h"
#include "game/progress/BuildingStage.h"
#include "support/EngineFixture.h"
#include "support/ModelTestSupport.h"

using namespace Kestrum::ApplicationState::GameState;
using Kestrum::Tests::BrickJson;
using Kestrum::Tests::InstantiateModel;
using Progress::BuildingModel;

namespace {

// Part "Main": P1 (G1: three red 2x4 and a blue 2x2; G2: two plates), P2 (G3: one 1x1), and a
// group directly under the part (Loose: one tile). Ids: G1 0-3, G2 4-5, G3 6, Loose 7.
const std::string TestModel = R"({"stages": [{"type": "part", "name": "Main", "camera": {}, "pose": {}, "stages": [
  {"type": "phase", "name": "P1", "camera": {}, "pose": {}, "stages": [
    {"type": "group", "name": "G1", "bricks": [)" +
                              BrickJson("brick_2x4", "Red") + "," + BrickJson("brick_2x4", "Red") + "," +
                              BrickJson("brick_2x2", "Blue") + "," + BrickJson("brick_2x4", "Red") + R"(]},
    {"type": "group", "name": "G2", "bricks": [)" +
                              BrickJson("plate_1x2", "White") + "," + BrickJson("plate_1x2", "White") + R"(]}]},
  {"type": "phase", "name": "P2", "camera": {}, "pose": {}, "stages": [
    {"type": "group", "name": "G3", "bricks": [)" +
                              BrickJson("brick_1x1", "Green") + R"(]}]},
  {"type": "group", "name": "Loose", "bricks": [)" +
                              BrickJson("tile_2x2", "Yellow") + R"(]}
]}]})";

// Adds nothing to the engine fixture. Each test makes its own model, because a replay changes the
// bricks it is run on.
class BuildingProgressTest : public Kestrum::Tests::EngineFixture {};

}  // namespace

TEST_F(BuildingProgressTest, KindsAreCountedInOrderOfFirstAppearance) {
    auto m = InstantiateModel(TestModel);
    // The replay has to come before the tree is built, even with an empty list, since the tree
    // takes its current chain and its missing bricks from what the replay left.
    m.model->RestoreProgress(std::vector<int>{});
    BuildingModel tree(*m.model);
    auto* group = tree.CurrentBricksGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->ModelStage()->gameObject().name(), "G1");
    // The bricks come as red, red, blue, red. The last red joins the entry opened by the first
    // one, which gives two kinds, red with 3 and blue with 1, instead of three runs.
    ASSERT_EQ(group->Bricks().size(), 2u);
    EXPECT_EQ(group->Bricks()[0]->ColoredID(), "Brick2x4SolidRed");
    EXPECT_EQ(group->Bricks()[0]->Count(), 3);
    EXPECT_EQ(group->Bricks()[1]->ColoredID(), "Brick2x2SolidBlue");
    EXPECT_EQ(group->Bricks()[1]->Count(), 1);
    EXPECT_EQ(group->GetPickingBrick("Brick2x2SolidBlue"), group->Bricks()[1]);
    // The plate belongs to G2, so a kind that only a later group needs is not found.
    EXPECT_EQ(group->GetPickingBrick("Plate1x2SolidWhite"), nullptr);
    EXPECT_NE(group->RootPhase(), nullptr);
    EXPECT_FALSE(tree.IsCompleted());
}

TEST_F(BuildingProgressTest, AReplayPointsTheCurrentChainAtTheFirstUnfinishedWork) {
    struct Case {
        const char* what;
        std::vector<int> installed;
        const char* currentGroup;  // null: the model is complete
        int missing;               // bricks still listed in the current group
    };
    // In the first case ids 0 and 2 are a red and the blue, which leaves the reds 1 and 3: one
    // kind with a count of 2. The other lists each end exactly where a group ends, so the next
    // group is untouched.
    const std::vector<Case> cases = {
        {"partly built group lists only what is missing", {0, 2}, "G1", 2},
        {"a finished group is complete from the start", {0, 1, 2, 3}, "G2", 2},
        {"a finished phase moves the part to the next phase", {0, 1, 2, 3, 4, 5}, "G3", 1},
        {"the group under the part comes last", {0, 1, 2, 3, 4, 5, 6}, "Loose", 1},
        {"everything built", {0, 1, 2, 3, 4, 5, 6, 7}, nullptr, 0},
    };
    for (const Case& c : cases) {
        auto m = InstantiateModel(TestModel);
        m.model->RestoreProgress(c.installed);
        BuildingModel tree(*m.model);
        auto* group = tree.CurrentBricksGroup();
        if (!c.currentGroup) {
            EXPECT_TRUE(tree.IsCompleted()) << c.what;
            // A finished model still has a current group, so a null check cannot tell that the
            // model is done; IsCompleted has to be asked.
            ASSERT_NE(group, nullptr) << c.what;  // the last group, complete
            EXPECT_TRUE(group->IsCompleted()) << c.what;
            continue;
        }
        EXPECT_FALSE(tree.IsCompleted()) << c.what;
        ASSERT_NE(group, nullptr) << c.what;
        EXPECT_EQ(group->ModelStage()->gameObject().name(), c.currentGroup) << c.what;
        int missing = 0;
        // Counts are added over the kinds, because the number of entries says only how many
        // different kinds are missing.
        for (auto& kind : group->Bricks()) missing += kind->Count();
        EXPECT_EQ(missing, c.missing) << c.what;
    }
}

TEST_F(BuildingProgressTest, AGroupDirectlyUnderAPartHasNoPhase) {
    auto m = InstantiateModel(TestModel);
    // Only id 7, the tile in Loose, is left. That group hangs straight from the part, so anyone
    // asking for its phase has to cope with null.
    m.model->RestoreProgress(std::vector<int>{0, 1, 2, 3, 4, 5, 6});
    BuildingModel tree(*m.model);
    EXPECT_EQ(tree.CurrentBricksGroup()->RootPhase(), nullptr);
}

TEST_F(BuildingProgressTest, PickBrickTakesTheGivenBrickOrTheFirstAndDropsEmptyKinds) {
    auto m = InstantiateModel(TestModel);
    m.model->RestoreProgress(std::vector<int>{});
    BuildingModel tree(*m.model);
    auto* group = tree.CurrentBricksGroup();
    // A copy of the entry, not a reference into the list, because the group drops this kind
    // further down and the test still reads it afterwards.
    auto red = group->Bricks()[0];
    // Both bricks are looked up before the first pick, since picking shifts the indexes.
    Bricks::GameBrick* third = red->modelBricks[2].Get();
    Bricks::GameBrick* first = red->modelBricks[0].Get();

    // A kind the group does not need is refused, and the counts stay as they were.
    EXPECT_FALSE(group->PickBrick("Plate1x2SolidWhite", nullptr));
    EXPECT_EQ(red->Count(), 3);

    // The list goes from first, second, third to first, second. The next pick names no brick and
    // takes the front one, leaving second, and the one after that empties the kind.
    EXPECT_TRUE(group->PickBrick("Brick2x4SolidRed", third));
    ASSERT_EQ(red->Count(), 2);
    EXPECT_EQ(red->modelBricks[0].Get(), first);
    EXPECT_TRUE(group->PickBrick("Brick2x4SolidRed", nullptr));
    ASSERT_EQ(red->Count(), 1);
    EXPECT_NE(red->modelBricks[0].Get(), first);
    EXPECT_TRUE(group->PickBrick("Brick2x4SolidRed", nullptr));
    EXPECT_EQ(group->Bricks().size(), 1u);  // the red kind is gone
    EXPECT_EQ(red->Count(), 0);             // whoever still holds it sees it used up
    EXPECT_TRUE(group->PickBrick("Brick2x2SolidBlue", nullptr));
    // The test never marks a brick as installed, so an empty list of kinds is enough to complete
    // the group.
    EXPECT_TRUE(group->IsCompleted());
}

TEST_F(BuildingProgressTest, AdvancingWalksUpToTheFirstUnfinishedNode) {
    auto m = InstantiateModel(TestModel);
    // Leaves only id 5, the second plate of G2, so a single pick finishes the group.
    m.model->RestoreProgress(std::vector<int>{0, 1, 2, 3, 4});
    BuildingModel tree(*m.model);
    auto* group = tree.CurrentBricksGroup();
    ASSERT_EQ(group->ModelStage()->gameObject().name(), "G2");
    auto* last = group->Bricks()[0]->modelBricks[0].Get();
    // The mark on the model brick and the tree's list of missing bricks are set separately, so the
    // test does both, as an installation would need.
    last->SetInstalled(true);
    ASSERT_TRUE(group->PickBrick(last->ColoredID(), last));
    ASSERT_TRUE(group->IsCompleted());

    // G2 done: its phase is done too; the part moves on to P2.
    std::vector<std::string> finished;
    Progress::BuildingRootStage* node = group->RootStage();
    // Climbs from the group's parent while nodes are complete. P1 has both groups done and is
    // collected; Main still has P2 and Loose, so the climb stops there. Reaching null would mean
    // that the whole model is finished.
    while (node && node->IsCompleted()) {
        finished.push_back(node->ModelStage()->gameObject().name());
        node = node->RootStage();
    }
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(finished, (std::vector<std::string>{"P1"}));
    EXPECT_EQ(node->ModelStage()->gameObject().name(), "Main");
    // The advance is asked of the unfinished node, because P1 has no stage left to go to. Main
    // then turns to P2, whose first group becomes the current one.
    node->SetNextStage();
    EXPECT_EQ(tree.CurrentBricksGroup()->ModelStage()->gameObject().name(), "G3");
}
