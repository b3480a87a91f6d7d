#pragma once
// Builds the game screen's overlay from code: the home button and the play timer at the top, the
// tutorial's finger and hint, and the notice shown when the internet is missing (its button
// leaves without saving). The caller links the tutorial finger's cameras and the picking
// controller, and hands the timer, the finger, the hint and the notice to the game controller.
namespace Kestrum::Engine {
class Button;
class CanvasGroup;
class GameObject;
}  // namespace Kestrum::Engine
namespace Kestrum::Features::Tutorial {
class TutorialFinger;
class TutorialHint;
}  // namespace Kestrum::Features::Tutorial

namespace Kestrum::ApplicationState::GameState::UI {

class GameUIController;
class TimerComponent;

struct GameScreen {
    Engine::GameObject* root = nullptr;
    GameUIController* controller = nullptr;
    /// The whole in-game interface (faded out by the completion screen).
    Engine::CanvasGroup* gameCanvasGroup = nullptr;
    TimerComponent* timer = nullptr;
    /// Leaves for the lobby after saving.
    Engine::Button* lobbyButton = nullptr;
    /// On the internet notice: leaves without saving.
    Engine::Button* continueButton = nullptr;
    /// Shakes the box, for a window without a motion sensor.
    Engine::Button* shakeButton = nullptr;
    Engine::GameObject* internetOffObject = nullptr;
    Features::Tutorial::TutorialFinger* tutorialFinger = nullptr;
    Features::Tutorial::TutorialHint* tutorialHint = nullptr;
};

/// `topInset`: UI units below the safe area's top edge that belong to others (the instruction panel);
/// the home button and the timer sit under them.
GameScreen BuildGameScreen(int sortingOrder = 10, float topInset = 0.0f);

}  // namespace Kestrum::ApplicationState::GameState::UI
