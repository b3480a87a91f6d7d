// Picking in the real game scene, with fingers made by the engine's input injection: taps fly
// needed bricks to free spots of their kind, wrong bricks shake red inside the box, and releases
// over the model install where the brick was let go of.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "game/box/BuildingBoxBuilder.h"
#include "game/picking/PlayModel.h"
#include "support/PlayableSceneFixture.h"

namespace Kestrum::Tests {
namespace {

using Infrastructure::Links::GameSound;

// Runs the play model in the whole game scene and watches what happens to single bricks. Each test
// gets a freshly started game, in which step one has two red spots and no white one.
class BrickPickingTest : public PlayableSceneFixture {
protected:
    void SetUp() override {
        PlayableSceneFixture::SetUp();
        StartPlayableGame(PlayModelText);
        // The count restarts after the game has begun and the handler is added only then, so it
        // holds only spawner events caused by the test itself. The tests read it as the number of
        // bricks thrown back.
        spawned = 0;
        scene.spawner->SpawnEvent.Subscribe([this](GameBrick*) { ++spawned; });
    }

    /// The nearest free spot of the brick's kind in the current step, as a flight chooses it.
    GameBrick* NearestFreeSpot(GameBrick& brick) {
        // Call this before the tap. Once a brick flies, its own destination counts as targeted and
        // would be skipped here. The result stays null when the step has no free spot of the kind.
        GameBrick* best = nullptr;
        float bestDistance = 1e30f;
        for (const auto& spot : scene.picking->CurrentModelBricks()) {
            if (!spot || spot->ColoredID() != brick.ColoredID() || IsTargeted(spot.Get())) continue;
            float d = glm::distance(spot->transform().position(), brick.transform().position());
            // The strict comparison keeps the earlier spot on a tie, and the huge start value lets
            // the first candidate win.
            if (d < bestDistance) {
                bestDistance = d;
                best = spot.Get();
            }
        }
        return best;
    }

    // Asks for every flight's destination anew, so the answer holds only for the moment of the
    // call. A spot with a brick on its way counts as taken although nothing is installed there
    // yet.
    bool IsTargeted(GameBrick* spot) {
        for (auto& brick : scene.controller->InGameBricks)
            if (brick && scene.picking->FlightDestination(brick.Get()) == spot) return true;
        return false;
    }

    int spawned = 0;
};

TEST_F(BrickPickingTest, ATapOnANeededBrickFliesItToTheNearestFreeSpotOfItsKind) {
    // All three reds of the model lie loose from the start, although step one has spots for only
    // two of them.
    std::vector<GameBrick*> reds = Loose(RedKind);
    ASSERT_EQ(reds.size(), 3u);
    GameBrick* brick = reds[0];
    GameBrick* expected = NearestFreeSpot(*brick);
    ASSERT_NE(expected, nullptr);
    // The reference turns empty when the brick is destroyed, which is how the wait below sees that
    // the flight has ended. The raw pointer must not be read after that.
    Engine::Ref<GameBrick> ref(brick);

    Tap(*brick);
    ASSERT_TRUE(scene.picking->IsFlying(brick));
    EXPECT_EQ(scene.picking->FlightDestination(brick), expected);
    EXPECT_EQ(sound->Count(GameSound::TakeBrick), 2) << "the press that starts a drag and the tap each play it";
    EXPECT_TRUE(brick->MainRigidbody()->isKinematic()) << "a flying brick is not simulated";
    ASSERT_TRUE(StepUntil([&] { return !ref; }, 600)) << "the brick was never installed";
    EXPECT_TRUE(expected->Installed());
    EXPECT_EQ(scene.controller->GetCurrentBricksCount(), 1);
    EXPECT_EQ(spawned, 0) << "nothing was thrown back";
}

TEST_F(BrickPickingTest, TwoQuickTapsOfOneKindFlyToTwoSpotsAndAThirdFindsNoFreeSpot) {
    std::vector<GameBrick*> reds = Loose(RedKind);
    ASSERT_EQ(reds.size(), 3u);
    Engine::Ref<GameBrick> first(reds[0]), second(reds[1]), third(reds[2]);
    Tap(*reds[0]);
    Tap(*reds[1]);
    ASSERT_TRUE(scene.picking->IsFlying(reds[0]));
    ASSERT_TRUE(scene.picking->IsFlying(reds[1]));
    GameBrick* a = scene.picking->FlightDestination(reds[0]);
    GameBrick* b = scene.picking->FlightDestination(reds[1]);
    EXPECT_NE(a, b);
    // Either pairing is right, because which spot is nearer to the first red depends on where the
    // bricks came to lie in the box.
    EXPECT_TRUE((a == Spot(0) && b == Spot(1)) || (a == Spot(1) && b == Spot(0)));

    // The first two were just seen flying, so this tap can be turned down only because their
    // destinations are reserved, not because the spots are filled.
    Tap(*reds[2]);
    EXPECT_FALSE(scene.picking->IsFlying(reds[2])) << "both spots of the step are taken";
    ASSERT_TRUE(StepUntil([&] { return !first && !second; }, 900));
    EXPECT_TRUE(Spot(0)->Installed());
    EXPECT_TRUE(Spot(1)->Installed());
    ASSERT_TRUE(third);
    EXPECT_LT(third->transform().position().x, 50.0f) << "the third brick stayed in the box";
}

TEST_F(BrickPickingTest, AWrongBrickShakesRedInsideTheBoxAndThenLiesDownAgain) {
    std::vector<GameBrick*> whites = Loose(WhiteKind);
    ASSERT_EQ(whites.size(), 1u);
    GameBrick* brick = whites[0];
    // Half over the left wall (held still, so the wall does not push it away first).
    const float leftWall = scene.box->LeftBoxPos().x;
    brick->EnablePhysics(false, false);
    // The centre is 0.2 to the right of the wall, so a brick reaching further than 0.2 from its
    // centre sticks out past it. The identity rotation below keeps that overlap the same in every
    // run.
    brick->transform().SetPosition({leftWall + 0.2f, 0.0f, scene.box->LeftBoxPos().z});
    brick->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Step();

    Tap(*brick);
    ASSERT_TRUE(scene.picking->IsShaking(brick));
    EXPECT_EQ(sound->Count(GameSound::TakeBrickError), 1);
    EXPECT_EQ(sound->Count(GameSound::TakeBrick), 0);
    ASSERT_TRUE(brick->IsOutlineEnabled());
    EXPECT_EQ(brick->MainRenderer()->outline()->color(), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    Step(10);
    EXPECT_GE(brick->WorldBounds().min().x, leftWall - 0.15f) << "pushed back inside the box (give or take the shake)";
    // Ten frames in, the height matches the lift height to 1e-4, so the shake must not move the
    // brick up or down.
    EXPECT_NEAR(brick->transform().position().y, scene.picking->brickLiftHeight, 1e-4f);

    ASSERT_TRUE(StepUntil([&] { return !scene.picking->IsShaking(brick); }, 70));
    EXPECT_FALSE(brick->IsOutlineEnabled());
    EXPECT_FALSE(brick->MainRigidbody()->isKinematic());
    EXPECT_EQ(scene.controller->GetCurrentBricksCount(), 0);
}

TEST_F(BrickPickingTest, AReleaseOverAMatchingGhostInstallsThereEvenWhenAnotherSpotIsNearer) {
    GameBrick* brick = Loose(RedKind)[0];
    Engine::Ref<GameBrick> ref(brick);
    GameBrick* behind = Spot(1);  // far behind the drag plane
    // In model coordinates the camera is 14 in front of the drag plane and spot 1 is 8 behind it.
    // The line of sight to x = 2 at depth 22 crosses the plane at about 2 * 14 / 22 = 1.27. A
    // brick held there is about 3.8 from spot 0 but more than 8 from spot 1, so nearness and the
    // ghost under the finger disagree.
    glm::vec2 press = BoxScreen(brick->Center());
    glm::vec2 over = ModelScreen(behind->Center());

    Engine::InputInjector::PressAt(press);
    Step(10);
    ASSERT_TRUE(scene.dragger->IsDragging());
    MoveFinger(press, over, 30);
    Step(30);  // the brick catches up with the finger
    ASSERT_FALSE(scene.dragger->InBricksZone());
    ASSERT_EQ(scene.dragger->ClosestDestBrick(), Spot(0)) << "the other spot is the nearest";
    EXPECT_EQ(scene.picking->TargetOverlayBrick(), behind);
    Engine::InputInjector::Release();
    ASSERT_TRUE(StepUntil([&] { return !ref; }, 300));
    EXPECT_TRUE(behind->Installed());
    EXPECT_FALSE(Spot(0)->Installed());
}

TEST_F(BrickPickingTest, AReleaseInsideTheBoxNeitherInstallsNorThrowsBack) {
    GameBrick* brick = Loose(RedKind)[0];
    glm::vec2 press = BoxScreen(brick->Center());
    Engine::InputInjector::PressAt(press);
    Step(12);
    // A small move keeps the finger within the box view, which the zone check below confirms
    // before the release.
    MoveFinger(press, press + glm::vec2(30.0f, 20.0f), 10);
    ASSERT_TRUE(scene.dragger->IsDragging());
    ASSERT_TRUE(scene.dragger->InBricksZone());
    Engine::InputInjector::Release();
    Step(30);
    EXPECT_FALSE(scene.dragger->IsDragging());
    EXPECT_EQ(scene.controller->GetCurrentBricksCount(), 0);
    // A refused brick would raise the spawner event, so zero tells a plain drop from a throw back.
    EXPECT_EQ(spawned, 0);
    EXPECT_FALSE(scene.picking->IsFlying(brick));
    EXPECT_FALSE(brick->MainRigidbody()->isKinematic()) << "it drops back into the box";
    EXPECT_LT(brick->transform().position().x, 50.0f);
}

TEST_F(BrickPickingTest, AWrongBrickPushedOutOfTheBoxViewIsDraggedRefusedAndThrownBack) {
    GameBrick* brick = Loose(WhiteKind)[0];
    glm::vec2 press = BoxScreen(brick->Center());
    Engine::InputInjector::PressAt(press);
    Step(8);
    EXPECT_FALSE(scene.dragger->IsDragging()) << "a wrong brick is pushed on the joint";
    // Same x, but 200 above the border between the two views, so the finger leaves the box view on
    // its way up.
    glm::vec2 model(press.x, BorderY() + 200.0f);
    MoveFinger(press, model, 30);
    ASSERT_TRUE(scene.dragger->IsDragging()) << "out of the box view it turns into a drag";
    Step(20);
    Engine::InputInjector::Release();
    Step(3);
    EXPECT_EQ(spawned, 1) << "the controller refused it, so it was thrown back";
    EXPECT_EQ(scene.controller->GetCurrentBricksCount(), 0);
    // The raw pointer is still read here, so the test relies on a throw back keeping the same
    // brick object.
    EXPECT_LT(brick->transform().position().x, 50.0f);
}

}  // namespace
}  // namespace Kestrum::Tests
