/*
 * Joins the separately built screens to a running game scene. FromCurrentScene gathers what the
 * scene offers, and AttachGameScreens builds the overlay and the completion screen, then fills in
 * the references between them, the game controller, the cameras and brick picking. Small adapter
 * classes stand between brick picking and the tutorial, so that each side sees only an interface.
 * Each target may be null, in which case its block is skipped and the remaining links are still
 * made.
 */
#include "game/ui/GameScreensSetup.h"

#include "application/toolkit/PreviewRotation.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/camera/ModelCamera.h"
#include "game/complete/CompleteGameController.h"
#include "game/complete/ConfettiEffect.h"
#include "game/controller/GameController.h"
#include "game/instruction/BricksInstructionView.h"
#include "game/picking/BrickPickingController.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameSceneLayout.h"
#include "game/tutorial/TutorialFinger.h"
#include "game/tutorial/TutorialGating.h"
#include "game/tutorial/TutorialHint.h"
#include "game/ui/AdBreakView.h"
#include "game/ui/GameUIController.h"
#include "game/ui/TimerComponent.h"

namespace Kestrum::ApplicationState::GameState::UI {
namespace {

using Features::Tutorial::TutorialFinger;
using Features::Tutorial::TutorialHint;

/// The lowest layer the camera draws, so that the confetti shows in its view.
int FirstDrawnLayer(const Engine::Camera& camera) {
    // Tests the mask from bit 0 upwards: for a mask of 12 (binary 1100) layers 0 and 1 fail and 2
    // is returned. An empty mask falls through to layer 0.
    for (int layer = 0; layer < 32; ++layer)
        if ((camera.cullingMask() >> layer) & 1u) return layer;
    return 0;
}

/// The finger as brick picking drives it; it reads as absent once the finger is gone.
class PickingFinger final : public Picking::ITutorialFingerView {
public:
    explicit PickingFinger(TutorialFinger* finger) : _finger(finger) {}
    void Activate(bool active) override {
        if (_finger) _finger->Activate(active);
    }
    Bricks::GameBrick* AttachedBrick() const override { return _finger ? _finger->AttachedBrick() : nullptr; }

private:
    // A Ref and not a plain pointer, because brick picking shares ownership of this adapter and
    // may keep it after the finger is destroyed; the calls then do nothing.
    Engine::Ref<TutorialFinger> _finger;
};

// Passes brick picking's calls on to the hint, including the input mode that selects its text, and
// ignores them once the hint is gone.
class PickingHint final : public Picking::ITutorialHintView {
public:
    explicit PickingHint(TutorialHint* hint) : _hint(hint) {}
    void Activate(bool active) override {
        if (_hint) _hint->Activate(active);
    }
    void SetInputType(Infrastructure::Settings::InputType type) override {
        if (_hint) _hint->SetInputType(type);
    }

private:
    Engine::Ref<TutorialHint> _hint;
};

}  // namespace

/// The input mode of brick picking, for the finger; lives on the picking controller's object.
class PickingInputType final : public Engine::Component, public Features::Tutorial::IInputTypeSource {
public:
    Engine::Ref<Picking::BrickPickingController> picking;
    Infrastructure::Settings::InputType GetInputType() const override {
        // Without a picking controller, as before the field is assigned or after it is destroyed,
        // the finger is told TapAndDrag.
        return picking ? picking->GetInputType() : Infrastructure::Settings::InputType::TapAndDrag;
    }
};

GameScreensTargets GameScreensTargets::FromCurrentScene() {
    const Scene::GameSceneObjects scene = Scene::CurrentGameScene();
    GameScreensTargets targets;
    targets.controller = scene.controller;
    targets.bricksCamera = scene.bricksCamera;
    targets.modelCamera = scene.modelCamera ? scene.modelCamera->camera.Get() : nullptr;
    targets.modelRoot = scene.modelRoot;
    targets.picking = scene.picking;
    // Without a layout the inset keeps its default of 0 and the top row sits right under the safe
    // area's edge.
    if (scene.layout) targets.topInset = scene.layout->panelHeight;
    // Takes the canvas nearest above the panel and goes on to its root canvas if it has one, so
    // that a nested canvas does not pass for the whole interface. If no canvas is found gameUi
    // stays null and the overlay keeps its own.
    if (scene.panel)
        if (auto* canvas = scene.panel->gameObject().GetComponentInParent<Engine::Canvas>())
            targets.gameUi = &(canvas->rootCanvas() ? canvas->rootCanvas() : canvas)->gameObject();
    return targets;
}

GameScreens AttachGameScreens(const GameScreensTargets& targets) {
    GameScreens screens;
    // The sorting orders stack the windows: the game screen at 10, the advertisement break at 15
    // and the completion screen at 20, each drawn over the one before. A new window needs a number
    // that fits this order.
    screens.game = BuildGameScreen(10, targets.topInset);
    screens.completion = Complete::BuildCompletionScreen(20);
    GameScreen& game = screens.game;
    Complete::CompletionScreen& completion = screens.completion;

    if (targets.gameUi) {
        // One interface: the overlay goes under the scene's canvas, whose group fades as a whole.
        game.gameCanvasGroup->transform().SetParent(&targets.gameUi->transform(), false);
        // Only the in-game view has moved; the internet notice stays on the overlay's own canvas
        // and does not fade with this group. A group already on the scene's canvas is reused.
        auto* group = targets.gameUi->GetComponent<Engine::CanvasGroup>();
        if (!group) group = targets.gameUi->AddComponent<Engine::CanvasGroup>();
        game.gameCanvasGroup = group;
        // BuildGameScreen has already given the controller the view's own group, so this copy must
        // be replaced too, or the controller would fade the overlay and leave the instruction
        // panel visible.
        game.controller->gameCanvasGroup = group;
    }

    game.timer->textEndGameTimer = completion.timeLabel;
    game.tutorialFinger->bricksCamera = targets.bricksCamera;
    game.tutorialFinger->modelCamera = targets.modelCamera;

    Complete::CompleteGameController& end = *completion.controller;
    end.timer = game.timer;
    if (targets.modelCamera) {
        end.modelZoneCamera = targets.modelCamera;
        // Sized for the wide field of view, because the completion screen widens this camera, and
        // put on a layer that the camera draws.
        for (Engine::ParticleSystem* particles :
             Complete::BuildConfetti(*targets.modelCamera, 5.0f, Complete::CompleteGameController::WideFieldOfView,
                                     FirstDrawnLayer(*targets.modelCamera)))
            end.endGameParticles.emplace_back(particles);
    }
    if (targets.modelRoot) {
        auto* preview = targets.modelRoot->AddComponent<Toolkit::PreviewRotation>();
        preview->SetEnabled(false);  // the player turns the model only once it is finished
        end.previewRotation = preview;
    }

    if (Controller::GameController* controller = targets.controller) {
        controller->_timer = game.timer;
        controller->completionScreen = completion.controller;
        controller->_tutorialFingerObject = game.tutorialFinger;
        controller->_tutorialHintObject = &game.tutorialHint->gameObject();
        controller->_internetOffObject = game.internetOffObject;
        controller->_notEnoughtCoinsContainer = completion.notEnoughCoinsPrompt;
        screens.adBreak = AdBreakView::Build(15);
        // Assigned while the window is still inactive. Without a controller its countdown stays
        // blank and its button does nothing.
        screens.adBreak->controller = controller;
        controller->_adBreakWindow = &screens.adBreak->gameObject();
        Complete::ConnectToGameController(completion);
    } else {
        // Here adBreak stays null, but the timer, camera and confetti links above are already
        // made, and the picking links below still follow.
        Engine::Log::Warning("[GameScreens] The game scene has no game controller: its screens are not linked");
    }

    if (Picking::BrickPickingController* picking = targets.picking) {
        picking->tutorialFingerObject = std::make_shared<PickingFinger>(game.tutorialFinger);
        picking->tutorialHintObject = std::make_shared<PickingHint>(game.tutorialHint);
        // Setting the mode it already has passes it on to the hint, so this must come after
        // tutorialHintObject is assigned.
        picking->SetInputType(picking->GetInputType());  // the hint shows the text of the mode in use
        auto* source = picking->gameObject().AddComponent<PickingInputType>();
        source->picking = picking;
        game.tutorialFinger->brickPickingController = source;
        // The way out stays hidden while the first model teaches the game.
        picking->tutorialHideObjects.emplace_back(&game.lobbyButton->gameObject());
        // Shaking, like the phone's, begins after the first model.
        picking->tutorialHideObjects.emplace_back(&game.shakeButton->gameObject());
        // Goes over the whole list, so it has to follow the two additions above for the home and
        // shake buttons to be covered.
        Features::Tutorial::TutorialGating::ApplyToTutorialHiddenObjects(picking->tutorialHideObjects);
    }
    return screens;
}

}  // namespace Kestrum::ApplicationState::GameState::UI
