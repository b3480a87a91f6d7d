// The game screen's two ways back to the lobby, in a loaded game scene.
#include "engine/input/InputInjector.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/GameScreenBuilder.h"
#include "game/ui/GameUIController.h"
#include "support/GameSceneFixture.h"

using namespace Kestrum;
using ApplicationState::GameState::UI::GameScreen;
using Infrastructure::Scenes::Scene;

namespace {

// Each test starts with one brick of the selected model built but not yet stored. GetModelProgress
// therefore tells whether a way out saved: one entry after a save, none without. The scenes asked
// for are read from scenes->loads.
class GameUIControllerTest : public Tests::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        storage->SetInt("tutorial_completed", 1);
        MakeItems();
        MakeModels().SetModelSelected(60002);
        StartGame();
        screen = ApplicationState::GameState::UI::BuildGameScreen();
        // One brick in: progress that only the lobby button stores.
        ASSERT_TRUE(StepUntil([&] { return !spawner->IsSpawning() && NeededLooseBrick() != nullptr; }, 240));
        ASSERT_TRUE(controller->TryPickBrick(NeededLooseBrick(), nullptr));
        // The pick only starts the building routine, so the brick counts as in once the routine
        // has ended.
        ASSERT_TRUE(StepUntil([&] { return !controller->BuildingRoutineRunning(); }, 240));
        // The baseline for the tests below: an entry found later can only come from the button
        // they press.
        ASSERT_EQ(models->GetModelProgress(60002).size(), 0u);
    }
    GameScreen screen;
};

}  // namespace

TEST_F(GameUIControllerTest, TheLobbyButtonSavesTheProgressBeforeLeaving) {
    // Raise calls the listeners directly, with no step afterwards, so both the save and the load
    // request have to happen within the press itself.
    screen.lobbyButton->onClick.Raise();
    EXPECT_EQ(models->GetModelProgress(60002).size(), 1u);
    EXPECT_EQ(scenes->loads, (std::vector<Scene>{Scene::Lobby}));
}

TEST_F(GameUIControllerTest, TheContinueButtonLeavesWithoutSaving) {
    screen.continueButton->onClick.Raise();
    EXPECT_EQ(models->GetModelProgress(60002).size(), 0u);
    EXPECT_EQ(scenes->loads, (std::vector<Scene>{Scene::Lobby}));
}

TEST_F(GameUIControllerTest, AnAllowedInterstitialShowsFirstAndTheLobbyLoadsWhenItCompletes) {
    StartAds(R"("ExitToLobbyInProgress")");
    screen.continueButton->onClick.Raise();
    ASSERT_NE(Tests::AdsStack::HouseAd::Current(), nullptr);
    EXPECT_TRUE(scenes->loads.empty());  // not before the ad is on screen
    ASSERT_TRUE(StepUntil([&] { return !scenes->loads.empty(); }, 10));
    EXPECT_EQ(scenes->loads, (std::vector<Scene>{Scene::Lobby}));
}

TEST_F(GameUIControllerTest, TogglingAtOnceShowsAndHidesTheInterfaceAndHiddenButtonsDoNothing) {
    // With false as the second argument the object is switched within the call, so no step is
    // needed before the check.
    screen.controller->ToggleGameView(false, false);
    EXPECT_FALSE(screen.gameCanvasGroup->gameObject().activeSelf());
    screen.controller->ToggleGameView(true, false);
    EXPECT_TRUE(screen.gameCanvasGroup->gameObject().activeSelf());

    screen.controller->SetEnabled(false);  // hidden: the listeners are gone
    screen.lobbyButton->onClick.Raise();
    EXPECT_TRUE(scenes->loads.empty());
}

namespace {
// The injector taps at a point, so a button is pressed at the middle of its world rectangle: x 100
// and width 40 give 120.
glm::vec2 CentreOf(Engine::Button& button) {
    const Engine::Rect r = Engine::RectTransform::Of(button.gameObject()).WorldRect();
    return {r.x + 0.5f * r.width, r.y + 0.5f * r.height};
}
}  // namespace

// The presses go through the injected input here, because onClick.Raise would bypass the canvas
// group's interactable and raycast settings.
TEST_F(GameUIControllerTest, AFadedInterfaceTakesNoPresses) {
    // A press on the home button of the shown interface leaves.
    Engine::InputInjector::Tap(CentreOf(*screen.lobbyButton));
    Step(3);
    ASSERT_EQ(scenes->loads, (std::vector<Scene>{Scene::Lobby}));
    // Dropping the recorded load lets the loop below check for an empty list.
    scenes->loads.clear();

    // The completion screen fades the interface out: its invisible buttons no longer answer.
    screen.controller->ToggleGameView(false, true);
    // The first tap comes 2 frames into the fade, the second at 2 + 3 + 60 = 65 frames, so both
    // the beginning and the later state are covered.
    for (int frames : {2, 60}) {
        Step(frames);
        Engine::InputInjector::Tap(CentreOf(*screen.lobbyButton));
        Step(3);
        EXPECT_TRUE(scenes->loads.empty()) << "after " << frames << " frames of the fade";
    }
    EXPECT_FALSE(screen.gameCanvasGroup->interactable());
    EXPECT_FALSE(screen.gameCanvasGroup->blocksRaycasts());

    // Shown again, it answers again.
    screen.controller->ToggleGameView(true, true);
    Step(60);
    Engine::InputInjector::Tap(CentreOf(*screen.lobbyButton));
    Step(3);
    EXPECT_EQ(scenes->loads, (std::vector<Scene>{Scene::Lobby}));
}

TEST_F(GameUIControllerTest, TheShakeKeyAndButtonShakeTheBox) {
    EXPECT_FALSE(controller->ShakingBox());
    Engine::InputInjector::PressKey(ApplicationState::GameState::UI::GameUIController::ShakeKey);
    Step();
    EXPECT_TRUE(controller->ShakingBox());
    // The shake from the key has to end first, or the check after the tap would pass without the
    // button doing anything.
    ASSERT_TRUE(StepUntil([&] { return !controller->ShakingBox(); }, 120));

    Engine::InputInjector::Tap(CentreOf(*screen.shakeButton));
    Step(3);
    EXPECT_TRUE(controller->ShakingBox());
    EXPECT_TRUE(scenes->loads.empty());
}
