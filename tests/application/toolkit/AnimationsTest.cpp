/*
 * Checks tweens and the draggable preview model by stepping a fixed number of frames at 60 per
 * second and comparing with values worked out from the duration. The tween tests sample turning
 * points and then run past the end, to see that the object rests where it should. The rotation
 * tests feed injected input, which the component picks up on the next Step, so the number of steps
 * after a release decides how far a spin has slowed.
 */
#include <cmath>

#include "application/toolkit/AnimationsHelper.h"
#include "application/toolkit/PreviewRotation.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

using namespace Kestrum::Engine;
using Kestrum::Toolkit::AnimationsHelper;
using Kestrum::Toolkit::PreviewRotation;

class AnimationsTest : public Kestrum::Tests::EngineFixture {};

TEST_F(AnimationsTest, TextCounterWritesTheStartAtOnceAndEndsOnTheTarget) {
    auto* text = GameObject::Create("Counter")->AddComponent<Text>();
    AnimationsHelper::PlayTextCounter(*text, 10, 40, 1.0f, " coins");
    EXPECT_EQ(text->text(), "10 coins");
    Step(30);
    EXPECT_EQ(text->text(), "25 coins");  // linear: half way after half the time
    // 61 frames in all, one more than the second needs, so rounding of the frame time cannot leave
    // the counter short.
    Step(31);
    EXPECT_EQ(text->text(), "40 coins");
}

TEST_F(AnimationsTest, BounceSquashesAndReturnsToTheScaleItStartedFrom) {
    auto* object = GameObject::Create("Finger");
    object->transform().SetLocalScale(glm::vec3(2.0f));
    // The strength is a share of the starting scale: 2.0 * 0.9 = 1.8 at the low point and 2.0 *
    // 1.1 = 2.2 at the high one. A quarter of 0.4 s is 6 frames.
    AnimationsHelper::PlayBounce(object->transform(), 0.4f, 0.1f, false);
    Step(6);  // the end of the first quarter
    EXPECT_NEAR(object->transform().localScale().x, 1.8f, 0.02f);
    Step(6);
    EXPECT_NEAR(object->transform().localScale().x, 2.2f, 0.02f);
    Step(16);
    EXPECT_NEAR(object->transform().localScale().x, 2.0f, 1e-4f);
}

TEST_F(AnimationsTest, FloatingGoesUpAndDownAboutTheStartHeight) {
    auto* object = GameObject::Create("Coin");
    object->transform().SetLocalPosition({0, 5, 0});
    AnimationsHelper::PlayFloating(object->transform(), 2.0f, 0.4f, false);
    // A quarter of the 24 frames reaches the top, 5 + 2 = 7. Twelve more make three quarters and
    // the bottom, 5 - 2 = 3.
    Step(6);
    EXPECT_NEAR(object->transform().localPosition().y, 7.0f, 0.05f);
    Step(12);
    EXPECT_NEAR(object->transform().localPosition().y, 3.0f, 0.05f);
    Step(10);
    EXPECT_NEAR(object->transform().localPosition().y, 5.0f, 1e-4f);
}

class PreviewRotationTest : public Kestrum::Tests::EngineFixture {
protected:
    // Angles wrap, so the tests compare through std::remainder: a yaw of 300 plus 60 gives 360,
    // whose remainder is 0.
    float Yaw() const { return model->transform().eulerAngles().y; }
    void SetUp() override {
        EngineFixture::SetUp();
        model = GameObject::Create("Model");
        rotation = model->AddComponent<PreviewRotation>();
        // Lets the component live through one frame before any input arrives.
        Step();
    }
    GameObject* model = nullptr;
    PreviewRotation* rotation = nullptr;
};

TEST_F(PreviewRotationTest, DraggingTurnsByTheShareOfTheScreenWidthAndAFlickSpinsDown) {
    // 540 pixels wide: a quarter of the width turns by 60 degrees, against the drag.
    InputInjector::MouseDown({100, 400});
    Step();
    EXPECT_TRUE(rotation->IsDragging());
    // 135 of 540 pixels is a quarter of the width; at 240 degrees for the full width that makes
    // 60.
    InputInjector::MouseMove({235, 400});
    Step();
    EXPECT_NEAR(std::remainder(Yaw() + 60.0f, 360.0f), 0.0f, 0.01f);

    // Move and release fall in the same frame, so these 10 pixels are the motion the flick is
    // measured from: about 267 degrees a second, and 224 after two slowdowns.
    InputInjector::MouseMove({245, 400});
    InputInjector::MouseUp();
    Step(2);
    EXPECT_FALSE(rotation->IsDragging());
    const float force = rotation->RotationForce().x;
    // The last frame's motion per second, slowed down in the release frame and the next.
    EXPECT_NEAR(force, 10.0f / 540.0f * 60.0f * 240.0f * std::pow(1.0f - 5.0f / 60.0f, 2.0f), 0.5f);
    Step(120);
    EXPECT_LT(std::abs(rotation->RotationForce().x), std::abs(force) * 0.01f);

    // Left alone, it settles back to rest.
    Step(5 * 60);
    EXPECT_NEAR(std::remainder(Yaw(), 360.0f), 0.0f, 0.5f);
}

TEST_F(PreviewRotationTest, AFingerLiftedWhereItLastWasFlicksUnlessItRestedFirst) {
    // A finger lifts without moving in its last frame: the drag's last motion is the flick.
    InputInjector::PressAt({100, 400});
    Step(2);
    for (int x : {120, 140, 160}) {
        InputInjector::MoveTo({static_cast<float>(x), 400});
        Step();
    }
    InputInjector::Release();
    Step();
    // One frame after the release, so the slowdown applies once: 533 * 11/12 is about 489.
    EXPECT_NEAR(rotation->RotationForce().x, 20.0f / 540.0f * 60.0f * 240.0f * (1.0f - 5.0f / 60.0f), 0.5f);

    // Held still for a frame before lifting: no spin.
    Step(120);
    InputInjector::PressAt({100, 400});
    Step(2);
    InputInjector::MoveTo({160, 400});
    Step();
    // A second frame without motion replaces the last 60-pixel move, so the release finds nothing
    // to flick with.
    Step();
    InputInjector::Release();
    Step();
    EXPECT_EQ(rotation->RotationForce().x, 0.0f);
}

TEST_F(PreviewRotationTest, AutoRotationStartsAfterItsDelayAndPausesAfterADrag) {
    rotation->EnableAutoRotate(3.0f);
    Step(2 * 60);
    EXPECT_FALSE(rotation->IsAutoRotating());
    EXPECT_NEAR(std::remainder(Yaw(), 360.0f), 0.0f, 1e-3f);
    // 185 frames since the call, just past the 180 of the delay.
    Step(65);
    EXPECT_TRUE(rotation->IsAutoRotating());
    const float before = Yaw();
    Step(60);
    EXPECT_NEAR(std::remainder(Yaw() - before, 360.0f), 25.0f, 0.5f);  // 25 degrees a second

    InputInjector::MouseDown({100, 400});
    Step();
    // Released where it was pressed, so no flick disturbs the yaw read below.
    InputInjector::MouseUp();
    Step(2);
    const float released = Yaw();
    Step(2 * 60);  // within the 3 s pause after a drag
    EXPECT_NEAR(std::remainder(Yaw() - released, 360.0f), 0.0f, 0.5f);
    // 195 frames after the reading, so the pause has been over for about 15 frames, which at 25
    // degrees a second is some 6 degrees.
    Step(75);
    EXPECT_GT(std::abs(std::remainder(Yaw() - released, 360.0f)), 5.0f);
}
