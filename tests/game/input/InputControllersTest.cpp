// The two press sources of picking and dragging, read through the engine's injected input.
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "game/input/MouseInputController.h"
#include "game/input/TouchInputController.h"
#include "support/EngineFixture.h"

namespace Kestrum::Tests {
namespace {

using Kestrum::ApplicationState::GameState::Input::IInputController;
using Kestrum::ApplicationState::GameState::Input::MouseInputController;
using Kestrum::ApplicationState::GameState::Input::TouchInputController;

// The three lists stay separate because one id may stand in several of them at once, as the
// mouse's does in the frame it goes down.
struct Frame {
    std::vector<int> down, held, up;
};

// Starts from empty lists on each call. The controllers only append, so a Frame used twice would
// still hold the ids of an earlier step.
Frame Read(IInputController& input) {
    Frame f;
    input.KestrumPickPressedDown(f.down);
    input.KestrumPickPressedHeld(f.held);
    input.KestrumPickPressedUp(f.up);
    return f;
}

class InputControllersTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The switch is static, so it outlives this test; TearDown sets it to true for whatever
        // runs next.
        Engine::Input::SetMouseSimulatesTouch(false);
    }
    void TearDown() override {
        Engine::Input::SetMouseSimulatesTouch(true);
        EngineFixture::TearDown();
    }
};

TEST_F(InputControllersTest, TouchesReportBeganHeldAndEndedByFingerId) {
    TouchInputController touch;
    std::vector<int> ids;
    EXPECT_EQ(touch.KestrumPickPressedDown(ids), 0);
    EXPECT_EQ(touch.KestrumPickPressPosition(0), glm::vec3(0.0f)) << "no touch has that id";

    Engine::InputInjector::PressAt({100, 200}, 0);
    Engine::InputInjector::PressAt({300, 400}, 1);
    Step();
    Frame f = Read(touch);
    EXPECT_EQ(f.down, (std::vector<int>{0, 1}));
    EXPECT_TRUE(f.held.empty());
    EXPECT_EQ(touch.KestrumPickPressPosition(1), glm::vec3(300, 400, 0));

    Engine::InputInjector::MoveTo({120, 210}, 0);
    Step();
    f = Read(touch);
    EXPECT_TRUE(f.down.empty());
    // Finger 1 received no event in this step and is still listed, so a finger stays held without
    // moving.
    EXPECT_EQ(f.held, (std::vector<int>{0, 1})) << "moved and stationary both count as held";
    EXPECT_EQ(touch.KestrumPickPressPosition(0), glm::vec3(120, 210, 0));

    Engine::InputInjector::Release(0);
    Engine::InputInjector::Cancel(1);
    Step();
    f = Read(touch);
    EXPECT_EQ(f.up, (std::vector<int>{0, 1})) << "ended and cancelled both count as up";
    // The lists are appended to, never cleared, by the controller.
    std::vector<int> list{7};
    // This is the second read of the same frame: reading does not use up the release. The result
    // counts the ids added, 2, not the 3 in the list.
    EXPECT_EQ(touch.KestrumPickPressedUp(list), 2);
    EXPECT_EQ(list, (std::vector<int>{7, 0, 1}));
}

TEST_F(InputControllersTest, TheMouseIsOnePressWithIdZero) {
    MouseInputController mouse;
    Engine::InputInjector::MouseDown({50, 60});
    Step();
    Frame f = Read(mouse);
    EXPECT_EQ(f.down, (std::vector<int>{0}));
    // Unlike a touch, the mouse is held already in the frame in which it goes down.
    EXPECT_EQ(f.held, (std::vector<int>{0}));
    // The id plays no part for the mouse: 3 was never pressed and still gives the pointer's
    // position.
    EXPECT_EQ(mouse.KestrumPickPressPosition(3), glm::vec3(50, 60, 0));

    Engine::InputInjector::MouseMove({70, 80});
    Step();
    f = Read(mouse);
    EXPECT_TRUE(f.down.empty());
    EXPECT_EQ(f.held, (std::vector<int>{0}));

    Engine::InputInjector::MouseUp();
    Step();
    f = Read(mouse);
    EXPECT_EQ(f.up, (std::vector<int>{0}));
    EXPECT_TRUE(f.held.empty());
    std::vector<int> none;
    Step();
    // The release is reported for one frame only; a step later nothing is up.
    EXPECT_EQ(mouse.KestrumPickPressedUp(none), 0);
}

}  // namespace
}  // namespace Kestrum::Tests
