#pragma once
// Builds the completion screen of the game scene from code: the congratulation header, the reward
// card with its badges, the x2 offer and the lobby button, the not-enough-coins prompt, and the
// four components that run them. The screen starts hidden; the caller links the model camera,
// the timer, the preview rotation and the celebration particles to the controller.
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace Kestrum::Engine

namespace Kestrum::Features::PlayerRank {
class PlayerRankView;
}

namespace Kestrum::ApplicationState::GameState::Complete {

class CompleteGameController;
class CompleteGameView;
class CompleteGameViewAnimator;
class RewardMergeAnimation;

struct CompletionScreen {
    Engine::GameObject* root = nullptr;  ///< the canvas object, always active
    CompleteGameController* controller = nullptr;
    CompleteGameView* view = nullptr;
    CompleteGameViewAnimator* animator = nullptr;
    RewardMergeAnimation* merge = nullptr;
    /// The lobby button: the game controller's EndGameCompleteClick.
    Engine::Button* lobbyButton = nullptr;
    Engine::Button* advertisementButton = nullptr;
    /// The reward-confirm prompt (the game controller's not-enough-coins container), hidden.
    Engine::GameObject* notEnoughCoinsPrompt = nullptr;
    Engine::Button* promptConfirmButton = nullptr;
    /// "No, thanks": the game controller's EndGameCompleteConfirmClick.
    Engine::Button* promptContinueButton = nullptr;
    /// The final time, for the timer's end-game label.
    Engine::Text* timeLabel = nullptr;
    /// The player's rank, started when the lobby button has grown in.
    Features::PlayerRank::PlayerRankView* playerRank = nullptr;
};

/// The screen on its own canvas drawn over the game interface (sorting order `sortingOrder`).
CompletionScreen BuildCompletionScreen(int sortingOrder = 20);

/// Wires the screen's buttons to the game controller of the scene (looked up when pressed).
void ConnectToGameController(const CompletionScreen& screen);

}  // namespace Kestrum::ApplicationState::GameState::Complete
