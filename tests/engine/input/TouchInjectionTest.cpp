// Injected input takes the platform's path: queued, applied in the next frame's input phase,
// with touch phases moving on frame by frame.
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/Component.h"
#include "support/EngineFixture.h"

namespace Kestrum::Tests {
namespace {

using namespace Kestrum::Engine;

/// Records what Update sees of finger 0 each frame.
class TouchProbe : public Component {
public:
    std::vector<TouchPhase> phases;
    // Runs once per frame inside Step. Frames in which finger 0 has no touch add nothing, so the
    // list holds only the frames in which the finger was reported.
    void Update() override {
        for (const Touch& t : Input::touches())
            if (t.fingerId == 0) phases.push_back(t.phase);
    }
};

class TouchInjectionTest : public EngineFixture {
protected:
    // Looks a touch up by finger id instead of by its place in the list, and answers null when
    // that finger is not down. The tests call it again after each Step instead of keeping the
    // pointer.
    const Touch* Find(int fingerId) {
        for (const Touch& t : Input::touches())
            if (t.fingerId == fingerId) return &t;
        return nullptr;
    }
};

TEST_F(TouchInjectionTest, PhasesFollowPressMoveHoldAndRelease) {
    // The probe exists before the press is queued, so it sees the touch from its first frame.
    auto* probe = GameObject::Create("Probe")->AddComponent<TouchProbe>();
    InputInjector::PressAt({100, 200}, 0);
    EXPECT_EQ(Input::touchCount(), 0) << "nothing happens before the next input phase";
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 200));

    // Both moves are applied in one frame. The delta runs from the last frame's position, (100,
    // 200) to (130, 180), which is (30, -20); the second move alone would give (20, -10).
    InputInjector::MoveTo({110, 190}, 0);
    InputInjector::MoveTo({130, 180}, 0);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(30, -20)) << "moves within a frame add up";
    // The raw position stays at the point of the press while the position follows the finger.
    EXPECT_EQ(Input::GetTouch(0).rawPosition, glm::vec2(100, 200));

    // No event is queued for this frame, so the held touch turns Stationary and its delta goes
    // back to zero.
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 0));

    InputInjector::Release(0);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(130, 180)) << "released where it was last";
    // An ended touch is reported for exactly one frame and is gone in the next.
    Step();
    EXPECT_EQ(Input::touchCount(), 0);

    EXPECT_EQ(probe->phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary,
                                                      TouchPhase::Ended}))
        << "Update sees the phases of its own frame";
}

TEST_F(TouchInjectionTest, TapQueuedInOneFrameBeginsAndEndsInTwo) {
    // Press and release are queued together, but the release has to wait a frame. If both were
    // applied at once, game code polling in Update would never see the Began phase.
    InputInjector::Tap({50, 60}, 3);
    Step();
    ASSERT_NE(Find(3), nullptr);
    EXPECT_EQ(Find(3)->phase, TouchPhase::Began);
    Step();
    ASSERT_NE(Find(3), nullptr);
    EXPECT_EQ(Find(3)->phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Find(3), nullptr);
}

TEST_F(TouchInjectionTest, FingersKeepTheirIdsAndCancelIsReported) {
    InputInjector::PressAt({10, 10}, 0);
    InputInjector::PressAt({300, 400}, 1);
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    // The two fingers get different events in the same frame, and neither may change the other's
    // phase.
    InputInjector::MoveTo({320, 420}, 1);
    InputInjector::Cancel(0);
    Step();
    EXPECT_EQ(Find(0)->phase, TouchPhase::Canceled);
    EXPECT_EQ(Find(1)->phase, TouchPhase::Moved);
    EXPECT_EQ(Find(1)->position, glm::vec2(320, 420));
    // The canceled finger is dropped after its one reported frame, as an ended one is. Finger 1
    // must still be found by its id although it may now stand elsewhere in the list.
    Step();
    EXPECT_EQ(Find(0), nullptr);
    EXPECT_EQ(Find(1)->phase, TouchPhase::Stationary);
}

TEST_F(TouchInjectionTest, TheFirstTouchDrivesTheMouse) {
    InputInjector::PressAt({40, 50}, 0);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(40, 50, 0));
    InputInjector::PressAt({400, 500}, 1);  // a second finger does not take the pointer
    InputInjector::MoveTo({45, 55}, 0);
    Step();
    // The Down query holds only in the frame of the press, while GetMouseButton stays true until
    // the release.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(45, 55, 0));
    InputInjector::Release(0);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(TouchInjectionTest, TheMouseActsAsOneFinger) {
    InputInjector::MouseDown({200, 300});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // A mouse move with the button held arrives as a Moved touch, so code that reads touches also
    // works with a mouse.
    InputInjector::MouseMove({210, 300});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    InputInjector::MouseUp();
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    // With the simulation off, both buttons still report their presses, but no touch may appear.
    Input::SetMouseSimulatesTouch(false);
    InputInjector::MouseDown({5, 5}, 1);
    InputInjector::MouseDown({5, 5}, 0);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
}

TEST_F(TouchInjectionTest, WheelNotchesAddUpForOneFrameAndMakeNoTouch) {
    InputInjector::MouseScroll(1.0f);
    InputInjector::MouseScroll(2.0f);
    Step();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 3.0f);
    EXPECT_EQ(Input::touchCount(), 0);
    Step();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 0.0f) << "the turn lasts one frame";
}

TEST_F(TouchInjectionTest, GoingToTheBackgroundCancelsHeldTouches) {
    InputInjector::PressAt({10, 10}, 0);
    // The second frame takes the touch past Began, so it is a held finger that gets interrupted.
    Step(2);
    // Pause and resume follow each other without a frame between them. The cancel must therefore
    // be kept until the next Step, where Update can see it.
    engine->SimulatePause(true);
    engine->SimulatePause(false);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(TouchInjectionTest, AccelerometerSplitsGravityFromTheUsersMotion) {
    EXPECT_FALSE(Input::gyro().enabled);
    EXPECT_EQ(Input::gyro().userAcceleration, glm::vec3(0.0f)) << "zero without a sensor";
    // Samples go in as m/s² and are read back in units of g, so -9.80665 becomes -1. The first
    // sample counts wholly as gravity, which leaves no user motion.
    InputInjector::Acceleration({0.0f, -9.80665f, 0.0f});
    Step();
    EXPECT_TRUE(Input::gyro().enabled);
    EXPECT_NEAR(Input::gyro().gravity.y, -1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(Input::gyro().userAcceleration), 0.0f, 1e-5f);
    // A sudden sideways push of 1 g shows up in full in the acceleration. More than half of it
    // must count as the user's motion, so the gravity estimate may only follow slowly.
    InputInjector::Acceleration({9.80665f, -9.80665f, 0.0f});
    Step();
    EXPECT_GT(Input::gyro().userAcceleration.x, 0.5f);
    EXPECT_NEAR(Input::acceleration().x, 1.0f, 1e-5f);
}

TEST_F(TouchInjectionTest, SafeAreaIsTheWholeScreenUnlessSimulated) {
    EXPECT_EQ(Screen::safeArea(),
              Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
    // The simulated area is returned exactly as given, here 540 by 880 starting at y 40, and is
    // cleared again below.
    Screen::SetSimulatedSafeArea(Rect(0, 40, 540, 880));
    EXPECT_EQ(Screen::safeArea(), Rect(0, 40, 540, 880));
    Screen::ClearSimulatedSafeArea();
    EXPECT_EQ(Screen::dpi(), 0.0f) << "headless: unknown";
}

}  // namespace
}  // namespace Kestrum::Tests
