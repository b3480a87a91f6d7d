// Looking around the model in the real game scene, with fingers, mouse buttons and the wheel made
// by the engine's input injection: a drag on empty model-view space turns the camera and picks
// nothing, a drag that starts on a brick still drags the brick, the zoom keeps to its limits,
// and the camera glides back to its authored pose after a pause or when a step is complete.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/camera/ModelViewOrbit.h"
#include "game/picking/PlayModel.h"
#include "support/PlayableSceneFixture.h"

namespace Kestrum::Tests {
namespace {

using ApplicationState::GameState::Camera::ModelCamera;
using Infrastructure::Links::GameSound;

class ModelViewOrbitTest : public PlayableSceneFixture {
protected:
    void SetUp() override {
        PlayableSceneFixture::SetUp();
        StartPlayableGame(PlayModelText);
        ASSERT_TRUE(StepUntil([&] { return !rig().Animating(); }, 600));
        authored = rig().settingsToLerp();
        ASSERT_NE(scene.orbit, nullptr);
    }

    ModelCamera& rig() { return *scene.modelCamera; }
    /// A point of the model view by viewport share.
    glm::vec2 ModelView(float x, float y) { return glm::vec2(rig().Camera()->ViewportToScreenPoint({x, y, 0.0f})); }
    /// Empty space at the top left of the model view, where the model has no brick.
    glm::vec2 EmptySpace() { return ModelView(0.08f, 0.9f); }

    /// A one-finger drag over `frames` frames, released at its end.
    void FingerDrag(glm::vec2 from, glm::vec2 to, int frames = 20) {
        Engine::InputInjector::PressAt(from);
        Step(2);
        MoveFinger(from, to, frames);
        Engine::InputInjector::Release();
        Step(2);
    }

    ApplicationState::GameState::Camera::ModelCameraPose authored;
};

TEST_F(ModelViewOrbitTest, ADragOnEmptyModelSpaceTurnsTheCameraAndPicksNothing) {
    const glm::vec2 from = EmptySpace();
    ASSERT_TRUE(scene.orbit->StartsOrbit(from)) << "the test's empty space shows a brick";
    std::vector<glm::vec3> before;
    for (auto& brick : scene.controller->InGameBricks) before.push_back(brick->transform().position());

    Engine::InputInjector::PressAt(from);
    Step(2);
    MoveFinger(from, from + glm::vec2(0.3f * static_cast<float>(Engine::Screen::width()), 0.0f), 20);
    EXPECT_TRUE(scene.orbit->Looking());
    EXPECT_EQ(scene.picking->SelectedGameBrick(), nullptr);
    EXPECT_FALSE(scene.dragger->IsDragging());
    Engine::InputInjector::Release();
    Step(2);

    EXPECT_TRUE(rig().Orbited());
    EXPECT_LT(rig().Yaw(), -10.0f) << "a drag to the right turns the model's left side to the front";
    EXPECT_EQ(scene.picking->FlyingCount() + scene.picking->ShakingCount(), 0u);
    EXPECT_EQ(sound->Count(GameSound::TakeBrick) + sound->Count(GameSound::TakeBrickError), 0) << "no brick was taken";
    ASSERT_EQ(before.size(), scene.controller->InGameBricks.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_LT(glm::distance(before[i], scene.controller->InGameBricks[i]->transform().position()), 0.05f)
            << "brick " << i << " moved";
}

TEST_F(ModelViewOrbitTest, ADragThatStartsOnABrickDragsTheBrickAndLeavesTheCamera) {
    GameBrick* brick = Loose(RedKind)[0];
    const glm::vec2 press = BoxScreen(brick->Center());
    const glm::vec2 over = ModelScreen(Spot(0)->Center());
    Engine::InputInjector::PressAt(press);
    Step(10);
    ASSERT_TRUE(scene.dragger->IsDragging());
    EXPECT_EQ(scene.picking->SelectedGameBrick(), brick);
    MoveFinger(press, over, 30);
    EXPECT_FALSE(scene.orbit->Looking());
    EXPECT_FALSE(rig().Orbited());
    EXPECT_NEAR(rig().Yaw(), 0.0f, 0.01f);
    Engine::Ref<GameBrick> ref(brick);
    Engine::InputInjector::Release();
    ASSERT_TRUE(StepUntil([&] { return !ref; }, 300)) << "the dragged brick was not installed";
}

TEST_F(ModelViewOrbitTest, TheCameraGlidesBackToItsAuthoredPoseThreeSecondsAfterTheLastTouch) {
    const glm::vec2 from = EmptySpace();
    FingerDrag(from, from + glm::vec2(200.0f, -60.0f));
    ASSERT_TRUE(rig().Orbited());
    const float yaw = rig().Yaw();
    const float released = scene.orbit->LastTouchTime();

    ASSERT_TRUE(StepUntil([&] { return rig().Animating(); }, 400));
    const float waited = static_cast<float>(Engine::Time::time()) - released;
    EXPECT_GE(waited, 3.0f - 1e-3f);
    EXPECT_LT(waited, 3.1f);
    EXPECT_NEAR(rig().Yaw(), yaw, 1.0f) << "the camera kept still until then";
    ASSERT_TRUE(StepUntil([&] { return !rig().Animating(); }, 600));
    EXPECT_FALSE(rig().Orbited());
    EXPECT_TRUE(rig().HasArrived(authored));
    EXPECT_NEAR(rig().Yaw(), 0.0f, 0.2f);
}

TEST_F(ModelViewOrbitTest, ATouchOnTheModelViewPutsTheReturnOff) {
    const glm::vec2 from = EmptySpace();
    FingerDrag(from, from + glm::vec2(200.0f, 0.0f));
    Step(150);  // 2.5 s
    // A finger resting on the model view (on a brick, so it turns nothing) counts as a touch.
    Engine::InputInjector::PressAt(ModelScreen(Spot(0)->Center()));
    Step(60);
    Engine::InputInjector::Release();
    Step(150);
    EXPECT_TRUE(rig().Orbited()) << "the return came before three seconds without a touch";
    ASSERT_TRUE(StepUntil([&] { return !rig().Orbited(); }, 120));
}

TEST_F(ModelViewOrbitTest, ZoomAndPitchStayWithinTheirLimits) {
    const float nearest = authored.distance * rig().minZoom, farthest = authored.distance * rig().maxZoom;
    Engine::InputInjector::MouseMove(ModelView(0.5f, 0.5f));
    struct Case {
        const char* name;
        float notches;
        float expected;
    } cases[] = {{"one notch in", 1.0f, authored.distance * scene.orbit->wheelZoomStep},
                 {"far past the nearest", 40.0f, nearest},
                 {"far past the farthest", -80.0f, farthest}};
    for (const Case& c : cases) {
        rig().SetPose(authored);
        Engine::InputInjector::MouseScroll(c.notches);
        Step(2);
        EXPECT_NEAR(rig().Distance(), c.expected, 1e-3f) << c.name;
    }

    // Two fingers spreading wide zoom in, never nearer than the limit.
    rig().SetPose(authored);
    const glm::vec2 centre = ModelView(0.5f, 0.9f);
    ASSERT_TRUE(scene.orbit->StartsOrbit(centre - glm::vec2(10.0f, 0.0f)) &&
                scene.orbit->StartsOrbit(centre + glm::vec2(10.0f, 0.0f)));
    Engine::InputInjector::PressAt(centre - glm::vec2(10.0f, 0.0f), 0);
    Engine::InputInjector::PressAt(centre + glm::vec2(10.0f, 0.0f), 1);
    Step(2);
    for (int i = 1; i <= 20; ++i) {
        Engine::InputInjector::MoveTo(centre - glm::vec2(10.0f + 20.0f * i, 0.0f), 0);
        Engine::InputInjector::MoveTo(centre + glm::vec2(10.0f + 20.0f * i, 0.0f), 1);
        Step();
        EXPECT_GE(rig().Distance(), nearest - 1e-3f);
    }
    EXPECT_NEAR(rig().Distance(), nearest, 1e-3f);
    Engine::InputInjector::Release(0);
    Engine::InputInjector::Release(1);
    Step(2);

    // A right-button drag far up and far down stops at the pitch limits.
    for (float direction : {1.0f, -1.0f}) {
        const glm::vec2 from = EmptySpace();
        Engine::InputInjector::MouseDown(from, 1);
        Step(2);
        for (int i = 1; i <= 10; ++i) {
            Engine::InputInjector::MouseMove(from + glm::vec2(0.0f, direction * 150.0f * i));
            Step();
        }
        Engine::InputInjector::MouseUp(1);
        Step(2);
        const float pitch = std::remainder(rig().RotationX(), 360.0f);
        EXPECT_NEAR(pitch, direction > 0.0f ? rig().minOrbitPitch : rig().maxOrbitPitch, 0.05f)
            << "direction " << direction;
    }
}

TEST_F(ModelViewOrbitTest, ACompletedStepSendsTheCameraBackAtOnce) {
    scene.orbit->returnDelay = 1000.0f;  // only the step can send it back
    const glm::vec2 from = EmptySpace();
    FingerDrag(from, from + glm::vec2(200.0f, 0.0f));
    ASSERT_TRUE(rig().Orbited());
    std::vector<GameBrick*> reds = Loose(RedKind);
    Engine::Ref<GameBrick> first(reds[0]), second(reds[1]);
    Tap(*reds[0]);
    ASSERT_TRUE(StepUntil([&] { return !first; }, 600)) << "the first brick was not installed";
    Step(30);
    EXPECT_TRUE(rig().Orbited()) << "a brick that leaves the step unfinished sent the camera back";
    Tap(*second);
    ASSERT_TRUE(StepUntil([&] { return !second; }, 600)) << "the step was not completed";
    Step(2);
    EXPECT_FALSE(rig().Orbited()) << "the camera stayed turned after the step was complete";
    ASSERT_TRUE(StepUntil([&] { return !rig().Orbited() && !rig().Animating(); }, 600));
    EXPECT_NEAR(rig().Yaw(), 0.0f, 0.2f);
}

}  // namespace
}  // namespace Kestrum::Tests
