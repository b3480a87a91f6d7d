// The game scene's tutorial finger and hint, and the lobby's finger, headless.
#include <glm/gtx/norm.hpp>

#include "application/localization/LocalizationManager.h"
#include "application/localization/LocalizeText.h"
#include "common/MemoryDataStorage.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/bricks/GameBrick.h"
#include "game/tutorial/TutorialFinger.h"
#include "game/tutorial/TutorialFingerView.h"
#include "game/tutorial/TutorialGating.h"
#include "game/tutorial/TutorialHint.h"
#include "game/tutorial/TutorialService.h"
#include "support/EngineFixture.h"

using namespace Kestrum;
using namespace Kestrum::Features::Tutorial;
using Engine::GameObject;
using Infrastructure::Settings::InputType;
using GameBrick = ApplicationState::GameState::Bricks::GameBrick;

namespace {

// Sets up one brick and one ghost spot, each in front of its own camera, and a finger that has to
// point at both. The service is also published as the static instance, through which the finger
// and the gating can see the tutorial state.
class TutorialVisualsTest : public Tests::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        tutorial = std::make_unique<TutorialService>(storage);
        TutorialService::SetInstance(tutorial.get());
        // The box's camera and the model's camera look at two places of one world.
        bricksCamera = GameObject::Create("BricksCamera")->AddComponent<Engine::Camera>();
        auto* modelCameraObject = GameObject::Create("ModelCamera");
        // The model camera stands 100 to the right of the box camera. The target at x = 101.5 is
        // thus 1.5 to the right of its camera, as the brick at -1.5 is 1.5 to the left of its own.
        // Projecting either one through the wrong camera would give a point far away.
        modelCameraObject->transform().SetPosition({100.0f, 0.0f, 0.0f});
        modelCamera = modelCameraObject->AddComponent<Engine::Camera>();
        brick = GameObject::Create("LooseBrick")->AddComponent<GameBrick>();
        brick->transform().SetPosition({-1.5f, -3.0f, 10.0f});
        target = GameObject::Create("GhostSpot")->AddComponent<GameBrick>();
        target->transform().SetPosition({101.5f, 2.0f, 10.0f});

        auto* fingerObject = GameObject::Create("TutorialFinger");
        finger = fingerObject->AddComponent<TutorialFinger>();
        finger->bricksCamera = bricksCamera;
        finger->modelCamera = modelCamera;
        finger->finger = GameObject::Create("FingerImage", &fingerObject->transform(), false);
    }
    void TearDown() override {
        // The static pointer does not own the service, so it is cleared before the fixture's own
        // pointer frees it.
        TutorialService::SetInstance(nullptr);
        EngineFixture::TearDown();
    }
    // The finger's position is compared directly with screen points, so its x and y are taken as
    // pixels. The two points below are projected anew at each call and follow a brick that has
    // been moved.
    glm::vec2 Finger() const { return glm::vec2(finger->transform().position()); }
    glm::vec2 BrickPoint() const { return glm::vec2(bricksCamera->WorldToScreenPoint(brick->transform().position())); }
    glm::vec2 TargetPoint() const { return glm::vec2(modelCamera->WorldToScreenPoint(target->transform().position())); }

    // Declared before the service that is built on it, so that it is destroyed after the service.
    Tests::MemoryDataStorage storage;
    std::unique_ptr<TutorialService> tutorial;
    Engine::Camera* bricksCamera = nullptr;
    Engine::Camera* modelCamera = nullptr;
    GameBrick* brick = nullptr;
    GameBrick* target = nullptr;
    TutorialFinger* finger = nullptr;
};

}  // namespace

TEST_F(TutorialVisualsTest, InTapAndDragTheFingerPulsesThreeTimesGlidesToTheGhostSpotAndBackAndStartsOver) {
    Step();  // the first frame takes the input mode: TapAndDrag without a picking controller
    EXPECT_EQ(finger->GetInputType(), InputType::TapAndDrag);
    finger->SetBricks(brick, target);
    finger->Activate(true);
    EXPECT_TRUE(finger->finger->activeSelf());
    // No frame has passed since the activation, so Activate itself must place the finger on the
    // brick.
    EXPECT_LT(glm::distance(Finger(), BrickPoint()), 0.01f);

    // Three presses on the brick: the scale goes down to 0.8 and back each time.
    int presses = 0;
    float smallest = 1.0f;
    bool wasShrunk = false;
    int frames = 0;
    // The frame limit ends the loop if the finger never leaves this state; the state check after
    // the loop then fails instead of the test hanging.
    while (finger->State() == TutorialFinger::TapAndDragState::Tapping && frames++ < 600) {
        Step();
        const float s = finger->transform().localScale().x;
        smallest = std::min(smallest, s);
        // The limit lies just above the low point of 0.8. A press is counted only on the frame
        // that first goes below it: scales of 0.9, 0.82, 0.8, 0.82, 0.9 make one press, not three.
        const bool shrunk = s < 0.83f;
        if (shrunk && !wasShrunk) ++presses;
        wasShrunk = shrunk;
        EXPECT_LT(glm::distance(Finger(), BrickPoint()), 0.01f);
    }
    EXPECT_EQ(presses, 3);
    EXPECT_NEAR(smallest, 0.8f, 0.02f);
    ASSERT_EQ(finger->State(), TutorialFinger::TapAndDragState::MovingToTarget);

    // Held down, it glides to the ghost spot, then lets go on the way back.
    ASSERT_TRUE(StepUntil([&] { return finger->State() == TutorialFinger::TapAndDragState::ReturningToBrick; }, 600));
    // Arrival means near enough, not exact, so the squared distance is held against the finger's
    // own limit. The scale is still small at this moment, which shows that the finger has not let
    // go before reaching the spot.
    EXPECT_LT(glm::distance2(Finger(), TargetPoint()), TutorialFinger::NearDistanceSquared);
    EXPECT_LT(finger->transform().localScale().x, 0.83f);
    ASSERT_TRUE(StepUntil([&] { return finger->State() == TutorialFinger::TapAndDragState::Tapping; }, 600));
    EXPECT_LT(glm::distance(Finger(), BrickPoint()), 0.01f);
    EXPECT_FLOAT_EQ(finger->transform().localScale().x, 1.0f);
    // Position, scale and tap count are all back at their start values, so the next round begins
    // like the first.
    EXPECT_EQ(finger->TapsDone(), 0);
}

TEST_F(TutorialVisualsTest, InTapModeTheFingerStaysOnTheBrickAndAnInactiveFingerDoesNothing) {
    struct Source : Engine::Component, IInputTypeSource {
        InputType type = InputType::Tap;
        InputType GetInputType() const override { return type; }
    };
    auto* source = GameObject::Create("Picking")->AddComponent<Source>();
    // Assigned before the first frame, because that is when the finger takes its mode.
    finger->brickPickingController = source;
    Step();
    EXPECT_EQ(finger->GetInputType(), InputType::Tap);
    finger->SetBricks(brick, target);
    finger->Activate(true);
    Step(200);  // Tap: pulses on the brick and never leaves it
    EXPECT_LT(glm::distance(Finger(), BrickPoint()), 0.01f);

    // Inactive it does nothing, even when the brick moves; shown again it starts from the brick.
    finger->Activate(false);
    EXPECT_FALSE(finger->finger->activeSelf());
    const glm::vec2 before = Finger();
    brick->transform().SetPosition({1.0f, -2.0f, 10.0f});
    Step(30);
    // Exact equality is meant: the brick has moved, and a hidden finger must not follow it at all.
    EXPECT_EQ(Finger(), before);
    finger->Activate(true);
    EXPECT_LT(glm::distance(Finger(), BrickPoint()), 0.01f);
}

TEST_F(TutorialVisualsTest, OnceTheModelTutorialIsCompleteTheFingerHidesForGood) {
    Step();
    finger->SetBricks(brick, target);
    finger->Activate(true);
    Step();
    // The finger is not told to hide. One frame after the mark it has to be hidden by itself, and
    // a later Activate(true) must not bring it back.
    tutorial->MarkModelTutorialComplete();
    Step();
    EXPECT_FALSE(finger->finger->activeSelf());
    finger->Activate(true);
    EXPECT_FALSE(finger->finger->activeSelf());
    EXPECT_FALSE(TutorialGating::LobbyControlsEnabled());  // the lobby stage is still ahead
    // Only the model stage is marked, so the two gates give different answers: the game's controls
    // need just that stage.
    EXPECT_TRUE(TutorialGating::GameControlsVisible());
}

TEST_F(TutorialVisualsTest, TheHintShowsTheTextOfTheInputModeAndTheGatedObjectsFollowTheTutorial) {
    Infrastructure::Localization::LocalizationManager::Initialize("English");
    // The language is fixed so that the hint can be compared with exact English sentences.
    Infrastructure::Localization::LocalizationManager::SetLanguage("English");
    auto* hintObject = GameObject::Create("Hint");
    auto* label = hintObject->AddComponent<Engine::Text>();
    auto* hint = hintObject->AddComponent<TutorialHint>();
    // The label and the localizer sit on one object; the hint picks the key, and the result is
    // read from the label.
    hint->text = hintObject->AddComponent<Infrastructure::Localization::LocalizeText>();
    hint->SetInputType(InputType::Tap);
    EXPECT_EQ(label->text(), "Tap the brick to put it in place");
    hint->SetInputType(InputType::Drag);
    EXPECT_EQ(label->text(), "Drag the brick to its place on the model");
    hint->SetInputType(InputType::TapAndDrag);
    EXPECT_EQ(label->text(), "Tap the brick or drag it to its place");
    hint->SetInputType(static_cast<InputType>(9));  // no key: the text stays
    EXPECT_EQ(label->text(), "Tap the brick or drag it to its place");
    hint->Activate(false);
    EXPECT_FALSE(hintObject->activeSelf());
    hint->Activate(true);
    EXPECT_TRUE(hintObject->activeSelf());

    auto* extra = GameObject::Create("ShakeButton");
    TutorialGating::ApplyToTutorialHiddenObjects({extra});
    EXPECT_FALSE(extra->activeSelf());
    tutorial->MarkModelTutorialComplete();
    // The gating is applied a second time after the mark, and it is this call that has to show the
    // object again.
    TutorialGating::ApplyToTutorialHiddenObjects({extra});
    EXPECT_TRUE(extra->activeSelf());
}

TEST_F(TutorialVisualsTest, TheLobbyFingerBouncesWhileShownAndRestsWhenHidden) {
    auto* object = GameObject::Create("LobbyFinger", nullptr, false);
    auto* view = object->AddComponent<TutorialFingerView>();
    view->Show();
    EXPECT_TRUE(object->activeSelf());
    EXPECT_TRUE(view->IsBouncing());
    // Both start at the rest scale of 1, so the bounce must really go below and above it within
    // the 120 frames to reach 0.9 and 1.1.
    float lowest = 1.0f, highest = 1.0f;
    for (int i = 0; i < 120; ++i) {
        Step();
        lowest = std::min(lowest, object->transform().localScale().x);
        highest = std::max(highest, object->transform().localScale().x);
    }
    EXPECT_NEAR(lowest, 0.9f, 0.01f);
    EXPECT_NEAR(highest, 1.1f, 0.01f);
    view->Hide();
    EXPECT_FALSE(object->activeSelf());
    EXPECT_FALSE(view->IsBouncing());
    // Hiding may cut a bounce off at any scale, so the scale has to be put back to 1, or the next
    // showing would start from a distorted size.
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 1.0f);

    auto* part = GameObject::Create("TutorialPartTwo")->AddComponent<TutorialPartTwo>();
    part->firstFinger = GameObject::Create("First", nullptr, false);
    part->secondFinger = GameObject::Create("Second", nullptr, false);
    // One call has to show both fingers, so both are assigned first.
    part->ShowTutorialElement();
    EXPECT_TRUE(part->firstFinger->activeSelf());
    EXPECT_TRUE(part->secondFinger->activeSelf());
}
