// The model camera rig: arrival, the shortest way round for the pitch, and retargeting mid-flight.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/camera/ModelCamera.h"
#include "support/EngineFixture.h"

namespace Kestrum::Tests {
namespace {

using Kestrum::ApplicationState::GameState::Camera::ModelCamera;
using Kestrum::ApplicationState::GameState::Camera::ModelCameraPose;

// Flies a camera rig from a known pose towards targets, frame by frame, and checks how it sets
// off, travels and arrives. SetUp puts the rig on a pivot with the camera on a child object, then
// places it at height 1, pitch 10 and distance 8, the pose the tests start from. Flights begin
// with AnimateCamera and are stepped until Animating() turns false, with a cap of 600 frames so
// that a rig that never arrives fails the test instead of hanging it.
class ModelCameraTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* pivot = Engine::GameObject::Create("Pivot");
        auto* cameraObject = Engine::GameObject::Create("Camera", &pivot->transform());
        rig = pivot->AddComponent<ModelCamera>();
        rig->camera = cameraObject->AddComponent<Engine::Camera>();
        rig->positionLerpSpeed = 0.3f;
        rig->distanceLerpSpeed = 0.3f;
        rig->SetPose({{0.0f, 1.0f, 0.0f}, 10.0f, 8.0f});
    }
    ModelCamera* rig = nullptr;
};

TEST_F(ModelCameraTest, APoseTheRigHasEndsAtOnce) {
    auto handle = rig->AnimateCamera(ModelCameraPose{{0.0f, 1.0f, 0.0f}, 10.0f, 8.0f});
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(rig->Animating());
}

TEST_F(ModelCameraTest, GlidesToTheTargetAndArrives) {
    rig->AnimateCamera(ModelCameraPose{{2.0f, 0.5f, -1.0f}, 40.0f, 12.0f});
    EXPECT_TRUE(rig->Animating());
    ASSERT_TRUE(StepUntil([&] { return !rig->Animating(); }, 600));
    EXPECT_NEAR(rig->Postiion().x, 2.0f, 0.05f);
    EXPECT_NEAR(rig->RotationX(), 40.0f, 0.2f);  // the arrival test allows 0.16 degrees
    EXPECT_NEAR(rig->Distance(), 12.0f, 0.05f);
}

TEST_F(ModelCameraTest, APitchOf350From10TurnsThroughZero) {
    rig->AnimateCamera(ModelCameraPose{{0.0f, 1.0f, 0.0f}, 350.0f, 8.0f});
    // From 10 to 350 is 20 degrees down through zero or 340 degrees the other way. Seeing a pitch
    // below 5 proves the short way was taken.
    bool passedBelowTen = false;
    for (int frame = 0; frame < 600 && rig->Animating(); ++frame) {
        Step();
        float x = rig->RotationX();
        // On the way through 0 the pitch reads 10 .. 0 and then 360 .. 350, never around 180.
        EXPECT_TRUE(x <= 10.01f || x >= 349.9f) << "pitch " << x << " at frame " << frame;
        passedBelowTen = passedBelowTen || (x < 5.0f);
    }
    EXPECT_FALSE(rig->Animating());
    EXPECT_TRUE(passedBelowTen);
    EXPECT_NEAR(rig->RotationX(), 350.0f, 0.2f);
}

TEST_F(ModelCameraTest, ARetargetMidFlightKeepsTheMotionGoing) {
    rig->AnimateCamera(ModelCameraPose{{4.0f, 1.0f, 0.0f}, 10.0f, 8.0f});
    // Six frames let the rig pick up speed before its movement over one frame is measured. Both
    // targets differ from the start in x alone, so x carries the whole motion.
    Step(6);
    float before = rig->Postiion().x;
    Step();
    float speed = rig->Postiion().x - before;
    ASSERT_GT(speed, 0.0f);
    rig->AnimateCamera(ModelCameraPose{{8.0f, 1.0f, 0.0f}, 10.0f, 8.0f});
    float atRetarget = rig->Postiion().x;
    Step();
    // From rest the first step would be tiny; with the velocity carried over it is at least as fast.
    EXPECT_GE(rig->Postiion().x - atRetarget, speed * 0.9f);
    ASSERT_TRUE(StepUntil([&] { return !rig->Animating(); }, 600));
    EXPECT_NEAR(rig->Postiion().x, 8.0f, 0.05f);
}

}  // namespace
}  // namespace Kestrum::Tests
