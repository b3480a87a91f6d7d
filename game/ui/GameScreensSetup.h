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

    /// From the scene's controller: its box's camera, its model root and the main camera (the model's view).
    static GameScreensTargets FromController(Controller::GameController* controller);
};

struct GameScreens {
    GameScreen game;
    Complete::CompletionScreen completion;
};

/// Builds both screens in the active scene and links them; a missing target leaves its links unset.
GameScreens AttachGameScreens(const GameScreensTargets& targets);

}  // namespace Kestrum::ApplicationState::GameState::UI
