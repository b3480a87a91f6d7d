#pragma once
// Puts the game screen's overlay, the completion screen and the tutorial's finger and hint into a
// built game scene and links them with its game controller, cameras and model.
#include "game/complete/CompletionScreenBuilder.h"
#include "game/ui/GameScreenBuilder.h"

namespace Kestrum::Engine {
class Camera;
class GameObject;
}  // namespace Kestrum::Engine
namespace Kestrum::ApplicationState::GameState::Controller {
class GameController;
}
namespace Kestrum::ApplicationState::GameState::Picking {
class BrickPickingController;
}

namespace Kestrum::ApplicationState::GameState::UI {

/// What the screens hook into.
struct GameScreensTargets {
    Controller::GameController* controller = nullptr;
    /// The model zone's view: widened by the completion screen, the ghost spots' screen points.
    Engine::Camera* modelCamera = nullptr;
    /// The box's view: the loose brick's screen point.
    Engine::Camera* bricksCamera = nullptr;
    /// Turned by the player on the completion screen.
    Engine::GameObject* modelRoot = nullptr;
    /// Shows and hides the tutorial's finger and hint every frame; owns the help hint.
    Picking::BrickPickingController* picking = nullptr;
    /// UI units under the safe area's top taken by the instruction panel.
    float topInset = 0.0f;
    /// The root of the scene's own game interface (the instruction panel's canvas): the overlay
    /// joins it, and the completion screen fades all of it out.
    Engine::GameObject* gameUi = nullptr;

    /// The parts of the game scene built last (Scene::BuildGameScene).
    static GameScreensTargets FromCurrentScene();
};

class AdBreakView;

struct GameScreens {
    GameScreen game;
    Complete::CompletionScreen completion;
    /// The advertisement break shown before a stage's interstitial; null without a game controller.
    AdBreakView* adBreak = nullptr;
};

/// Builds both screens in the active scene and links them; a missing target leaves its links unset.
GameScreens AttachGameScreens(const GameScreensTargets& targets);

}  // namespace Kestrum::ApplicationState::GameState::UI
