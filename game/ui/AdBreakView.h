#pragma once
// The advertisement break before the interstitial after a finished stage: a card that says a
// short ad comes before the next bricks, counts down the game controller's wait, and a button
// that starts the ad at once. The game controller shows and hides it.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class Button;
class Text;
}  // namespace Kestrum::Engine

namespace Kestrum::ApplicationState::GameState::Controller {
class GameController;
}

namespace Kestrum::ApplicationState::GameState::UI {

class AdBreakView final : public Engine::Component {
public:
    Engine::Ref<Controller::GameController> controller;
    Engine::Ref<Engine::Button> startButton;
    Engine::Ref<Engine::Text> countdown;

    /// Builds the window, hidden, on a canvas of its own drawn in `sortingOrder`.
    static AdBreakView* Build(int sortingOrder);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Refresh();
    double _openedAt = 0.0;
};

}  // namespace Kestrum::ApplicationState::GameState::UI
