// Every loose brick stays one the player can see and reach: a tapped brick the step stops needing
// on its way comes back into the box, a brick resting out of the bricks camera's sight is dropped
// in again, and a shake of the box frees bricks buried under others.
#include <gtest/gtest.h>

#include "engine/physics/LayerMask.h"
#include "engine/render/MeshRenderer.h"
#include "support/PlayableSceneFixture.h"

namespace Kestrum::Tests {
namespace {

// Red for the first step, white for the second, red again for the third.
const std::string RedWhiteRedModel = R"({
  "version": 1, "name": "Red white red",
  "cameras": [{"position": [0, 1, 0], "rotationX": 0, "distance": 14}],
  "stages": [{"type": "part", "name": "Part", "camera": {"position": [0, 1, 0], "rotationX": 0, "distance": 14},
    "pose": {"position": [0, 0, 0], "rotation": [0, 0, 0]},
    "stages": [{"type": "phase", "name": "Phase", "camera": {"position": [0, 1, 0], "rotationX": 0, "distance": 14},
      "pose": {"position": [0, 0, 0], "rotation": [0, 0, 0]},
      "stages": [
        {"type": "group", "name": "First", "bricks": [{"shape": "Brick2x2", "color": "Red", "position": [-2, 0.4, 0], "modelID": 0}]},
        {"type": "group", "name": "Second", "bricks": [{"shape": "Brick1x4", "color": "White", "position": [0, 0.4, -3], "modelID": 1}]},
        {"type": "group", "name": "Third", "bricks": [{"shape": "Brick2x2", "color": "Red", "position": [2, 0.4, 0], "modelID": 2}]}]}]}]
})";

const char* Red = "Brick2x2SolidRed";
const char* White = "Brick1x4SolidWhite";

class LooseBricksStayReachableTest : public PlayableSceneFixture {
protected:
    void SetUp() override {
        PlayableSceneFixture::SetUp();
        storage->SetInt("tutorial_completed", 1);
        MakeItems();
        StartPlayableGame(RedWhiteRedModel, 3);
    }

    /// The brick's middle shows inside the box view.
    bool InSight(GameBrick& brick) {
        glm::vec3 v = scene.bricksCamera->WorldToViewportPoint(brick.Center());
        return v.z > 0.0f && v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f;
    }
    bool Resting(GameBrick& brick) {
        Engine::Rigidbody* body = brick.MainRigidbody();
        return body && !body->isKinematic() && glm::length(body->velocity()) < 0.05f &&
               !brick.MainCollider()->isTrigger();
    }
};

}  // namespace

TEST_F(LooseBricksStayReachableTest, ATappedBrickTheStepStopsNeedingOnItsWayComesBackToTheBoxAndCanBeTakenLater) {
    std::vector<GameBrick*> reds = Loose(Red);
    ASSERT_EQ(reds.size(), 2u);
    Engine::Ref<GameBrick> flying(reds[0]);
    Tap(*reds[0]);
    ASSERT_TRUE(scene.picking->IsFlying(flying.Get()));
    // Meanwhile the other red fills the only red spot of the step: the next step wants white.
    ASSERT_TRUE(scene.controller->TryPickBrick(reds[1], nullptr));
    ASSERT_TRUE(StepUntil([&] { return !scene.controller->BuildingRoutineRunning(); }, 600));
    ASSERT_EQ(scene.controller->GetPickingBrick(Red), nullptr);

    ASSERT_TRUE(StepUntil([&] { return !scene.picking->IsFlying(flying.Get()); }, 900));
    ASSERT_TRUE(flying) << "the brick is still in the game";
    EXPECT_EQ(flying->MainRenderer()->gameObject().layer(), Engine::Layers::Default) << "drawn by the bricks camera";
    ASSERT_TRUE(StepUntil([&] { return Resting(*flying); }, 900)) << "it never came to rest";
    EXPECT_TRUE(InSight(*flying));
    EXPECT_EQ(Loose(Red).size(), 1u);

    // White next, then the red is needed again and a tap takes it.
    ASSERT_TRUE(scene.controller->TryPickBrick(Loose(White).at(0), nullptr));
    ASSERT_TRUE(StepUntil([&] { return !scene.controller->BuildingRoutineRunning() && AllAtRest(); }, 900));
    ASSERT_NE(scene.controller->GetPickingBrick(Red), nullptr);
    Tap(*flying);
    ASSERT_TRUE(StepUntil([&] { return !flying; }, 900)) << "the red was never installed";
    EXPECT_TRUE(scene.controller->BuildingModel()->IsCompleted());
}

TEST_F(LooseBricksStayReachableTest, ABrickRestingOutOfTheBoxViewIsDroppedInAgain) {
    GameBrick* brick = Loose(White).at(0);
    // Held still above the far wall, where the bricks camera does not look.
    brick->MainRigidbody()->SetUseGravity(false);
    glm::vec3 far = scene.bricksCamera->ViewportToWorldPoint({0.5f, 1.15f, 8.0f});
    brick->transform().SetPosition(far);
    brick->StopMotion();
    ASSERT_FALSE(InSight(*brick));
    Step(3);
    EXPECT_TRUE(InSight(*brick));
}

TEST_F(LooseBricksStayReachableTest, AShakeOfTheBoxLiftsTheLooseBricksAndTheyComeToRestInSight) {
    auto highest = [&] {
        float y = -1e9f;
        for (auto& brick : scene.controller->InGameBricks) y = std::max(y, brick->transform().position().y);
        return y;
    };
    const float resting = highest();
    ASSERT_TRUE(scene.controller->ShakeBox());
    float peak = resting;
    for (int i = 0; i < 60; ++i) {
        Step();
        peak = std::max(peak, highest());
    }
    EXPECT_GT(peak, resting + 0.1f) << "the bricks jump";
    ASSERT_TRUE(StepUntil([&] { return AllAtRest(); }, 900));
    for (auto& brick : scene.controller->InGameBricks) EXPECT_TRUE(InSight(*brick));
}

}  // namespace Kestrum::Tests
