#include "game/ui/GameScreensSetup.h"

#include "application/toolkit/PreviewRotation.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/box/BuildingBoxBuilder.h"
#include "game/complete/CompleteGameController.h"
#include "game/complete/ConfettiEffect.h"
#include "game/controller/GameController.h"
#include "game/tutorial/TutorialFinger.h"
#include "game/tutorial/TutorialHint.h"
#include "game/ui/TimerComponent.h"

namespace Kestrum::ApplicationState::GameState::UI {
namespace {

/// The lowest layer the camera draws, so that the confetti shows in its view.
int FirstDrawnLayer(const Engine::Camera& camera) {
    for (int layer = 0; layer < 32; ++layer)
        if ((camera.cullingMask() >> layer) & 1u) return layer;
    return 0;
}

}  // namespace

GameScreensTargets GameScreensTargets::FromController(Controller::GameController* controller) {
    GameScreensTargets targets;
    targets.controller = controller;
    if (!controller) return targets;
    if (controller->box) targets.bricksCamera = controller->box->bricksCamera.Get();
    targets.modelRoot = controller->modelRootPoint.Get();
    Engine::Camera* main = Engine::Camera::main();
    if (main && main != targets.bricksCamera) targets.modelCamera = main;
    return targets;
}

GameScreens AttachGameScreens(const GameScreensTargets& targets) {
    GameScreens screens;
    screens.game = BuildGameScreen(10);
    screens.completion = Complete::BuildCompletionScreen(20);
    GameScreen& game = screens.game;
    Complete::CompletionScreen& completion = screens.completion;

    game.timer->textEndGameTimer = completion.timeLabel;
    game.tutorialFinger->bricksCamera = targets.bricksCamera;
    game.tutorialFinger->modelCamera = targets.modelCamera;

    Complete::CompleteGameController& end = *completion.controller;
    end.timer = game.timer;
    if (targets.modelCamera) {
        end.modelZoneCamera = targets.modelCamera;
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
        Complete::ConnectToGameController(completion);
    } else {
        Engine::Log::Warning("[GameScreens] The game scene has no game controller: its screens are not linked");
    }
    return screens;
}

}  // namespace Kestrum::ApplicationState::GameState::UI
