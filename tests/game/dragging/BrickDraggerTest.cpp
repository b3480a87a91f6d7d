// The dragger in the real game scene: the border between the views, teleports in both directions,
// snapping with the outline colours, an empty destination list and what a release leaves.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "game/picking/PlayModel.h"
#include "support/PlayableSceneFixture.h"

namespace Kestrum::Tests {
namespace {

// Drives the dragger directly: a finger position is injected, frames are stepped, and then the
// zone, snap, outline and body state are read back. The fixture's scene is started once per test,
// and each test takes a loose brick and hands it to the dragger with its own list of destination
// spots. Frames must be stepped after a finger moves, because the checks read what the dragger
// worked out in its last frame.
class BrickDraggerTest : public PlayableSceneFixture {
protected:
    void SetUp() override {
        PlayableSceneFixture::SetUp();
        StartPlayableGame(PlayModelText);
        // The dragger alone: picking must not react to the fingers of these tests.
        scene.picking->SetEnabled(false);
    }
    ApplicationState::GameState::Dragging::ConstructingBrickDragger& dragger() { return *scene.dragger; }

    /// Starts dragging `brick` towards `spots` with a finger held at `at`.
    void Drag(GameBrick& brick, std::vector<Engine::Ref<GameBrick>> spots, glm::vec2 at) {
        // The press gets a frame of its own, so the finger is already down when the drag starts;
        // the second step lets the dragger run once before the caller checks anything.
        Engine::InputInjector::PressAt(at);
        Step();
        dragger().StartDragging(&brick, std::move(spots), 0);
        Step();
    }
};

TEST_F(BrickDraggerTest, AFingerExactlyOnTheBorderIsInTheModelView) {
    GameBrick* brick = Loose(RedKind)[0];
    const float border = BorderY();
    // One pixel under the border still counts as the box view, while a finger at exactly the
    // border height belongs to the model view.
    Drag(*brick, {Spot(0)}, {270.0f, border - 1.0f});
    EXPECT_TRUE(dragger().InBricksZone());
    EXPECT_FALSE(dragger().TeleportedToModelZone());
    Engine::InputInjector::MoveTo({270.0f, border});
    Step();
    EXPECT_FALSE(dragger().InBricksZone()) << "the box view ends strictly below its top edge";
    EXPECT_TRUE(dragger().TeleportedToModelZone());
}

TEST_F(BrickDraggerTest, CrossingTheBorderTeleportsEachTimeAndKeepsTheBrickAsTheCameraSeesIt) {
    GameBrick* brick = Loose(RedKind)[0];
    const float border = BorderY();
    Drag(*brick, {Spot(0)}, {270.0f, border - 40.0f});
    ASSERT_TRUE(dragger().InBricksZone());

    // The teleport itself keeps the pose relative to the camera that shows the brick.
    Engine::Transform& t = brick->transform();
    glm::quat boxCamera = scene.bricksCamera->transform().rotation();
    glm::quat modelCamera = scene.modelCamera->Camera()->transform().rotation();
    // The inverse camera rotation times the brick's rotation is the brick as that camera sees it,
    // so the two views can be compared although their cameras are turned differently.
    glm::quat seenInBox = glm::inverse(boxCamera) * t.rotation();
    dragger().TeleportToModelZone(*brick);
    glm::quat seenInModel = glm::inverse(modelCamera) * t.rotation();
    // A quaternion and its negative are the same rotation, hence the absolute value; 0.9999
    // tolerates a difference of about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(seenInBox, seenInModel)), 0.9999f);
    dragger().TeleportToBricksZone(*brick);
    EXPECT_GT(std::abs(glm::dot(glm::inverse(boxCamera) * t.rotation(), seenInBox)), 0.9999f);

    int teleports = 0;
    // The side is read back after the direct teleports. It has to be the box here: starting in the
    // model, the first move up would change nothing and the count would end at 3.
    bool inModel = dragger().TeleportedToModelZone();
    for (int crossing = 0; crossing < 4; ++crossing) {
        // Even crossings go 60 pixels above the border and odd ones 60 below, so the expected
        // sides are model, box, model, box.
        Engine::InputInjector::MoveTo({270.0f, crossing % 2 == 0 ? border + 60.0f : border - 60.0f});
        Step(3);
        if (dragger().TeleportedToModelZone() != inModel) ++teleports;
        inModel = dragger().TeleportedToModelZone();
        EXPECT_EQ(inModel, crossing % 2 == 0);
        // Each world has its own side of the screen: the model's far along x.
        EXPECT_EQ(t.position().x > 50.0f, inModel);
    }
    EXPECT_EQ(teleports, 4);
}

TEST_F(BrickDraggerTest, AnEmptyDestinationListLeavesTheBrickWhereItIs) {
    GameBrick* brick = Loose(RedKind)[0];
    glm::vec3 before = brick->transform().position();
    Drag(*brick, {}, {270.0f, BorderY() + 100.0f});
    Engine::InputInjector::MoveTo({300.0f, BorderY() + 200.0f});
    Step(5);
    EXPECT_TRUE(dragger().IsDragging());
    // Compared without tolerance and against the position taken before the drag began, so neither
    // the start nor the later finger move may shift the brick.
    EXPECT_EQ(brick->transform().position(), before);
}

TEST_F(BrickDraggerTest, ASpotOfAnotherKindShowsRedOnlyWithinTheSnapRadiusAndStillSnaps) {
    GameBrick* white = Loose(WhiteKind)[0];
    GameBrick* spot = Spot(0);  // a red spot, on the model's drag plane
    glm::vec2 over = ModelScreen(spot->Center());
    // The drag starts 120 pixels left of the spot on screen, outside the snap radius but already
    // in the model view; the zone check below rules out the box view as the reason for the missing
    // outline.
    Drag(*white, {spot}, over + glm::vec2(-120.0f, 0.0f));
    Step(30);
    ASSERT_FALSE(dragger().InBricksZone());
    EXPECT_FALSE(dragger().IsSnapping());
    EXPECT_FALSE(white->IsOutlineEnabled()) << "no outline away from the spot";

    Engine::InputInjector::MoveTo(over);
    ASSERT_TRUE(StepUntil([&] { return dragger().IsSnapping(); }, 60));
    Step();
    ASSERT_TRUE(white->IsOutlineEnabled());
    EXPECT_EQ(white->MainRenderer()->outline()->color(), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    // Snapping is reported before the brick has to be in place, so it gets another 60 frames to
    // reach the spot.
    Step(60);
    EXPECT_LT(glm::distance(white->transform().position(), spot->transform().position()), 0.01f)
        << "it snaps all the same";
}

TEST_F(BrickDraggerTest, ReleasingDropsTheBrickAndClearsTheNearestSpotButNotWhereItWas) {
    GameBrick* brick = Loose(RedKind)[0];
    Drag(*brick, {Spot(0), Spot(1)}, {270.0f, BorderY() + 80.0f});
    Step(5);
    ASSERT_NE(dragger().ClosestDestBrick(), nullptr);
    EXPECT_TRUE(brick->MainRigidbody()->isKinematic());
    EXPECT_EQ(brick->MainRenderer()->gameObject().layer(), Engine::Layers::DraggingBrick);

    // The release is called directly while the injected finger is still down, and no frame is
    // stepped afterwards, so the call itself must restore the body, the layer and the outline.
    dragger().ReleaseDragging();
    EXPECT_FALSE(dragger().IsDragging());
    EXPECT_EQ(dragger().ClosestDestBrick(), nullptr);
    EXPECT_FALSE(dragger().InBricksZone()) << "still tells where the last frame was";
    EXPECT_FALSE(brick->MainRigidbody()->isKinematic());
    EXPECT_EQ(brick->MainRenderer()->gameObject().layer(), Engine::Layers::Default);
    EXPECT_FALSE(brick->IsOutlineEnabled());
}

}  // namespace
}  // namespace Kestrum::Tests
