#pragma once
// The game screen's overlay: fades the in-game interface in and out and leaves for the lobby
// through its two buttons (the lobby button saves the model's progress first, the continue
// button does not), with an interstitial when the advertising pacing allows one. Its shake
// button and the S key shake the box, as shaking the phone does.
#include "engine/core/Event.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class Button;
class CanvasGroup;
}  // namespace Kestrum::Engine
namespace Kestrum::ApplicationState::GameState::UI {

class TimerComponent;

class GameUIController final : public Engine::Component {
public:
    GameUIController() = default;
    GameUIController(const GameUIController&) = delete;

    static constexpr float FadeDuration = 0.5f;

    /// The controller of the current game scene, or null.
    static GameUIController* Instance() { return _instance.Get(); }

    Engine::Ref<TimerComponent> timer;
    Engine::Ref<Engine::Button> lobbyButton;
    Engine::Ref<Engine::Button> continueButton;
    /// Shakes the box (a desktop window has no motion sensor); so does ShakeKey.
    Engine::Ref<Engine::Button> shakeButton;
    static constexpr Engine::KeyCode ShakeKey = Engine::KeyCode::S;
    /// The whole in-game interface.
    Engine::Ref<Engine::CanvasGroup> gameCanvasGroup;

    /// At once: shows or hides the interface's object. Animated: fades its alpha over 0.5 s, the object staying active.
    void ToggleGameView(bool show, bool animated);
    /// Saves the model's progress, then leaves.
    void LobbyButtonClicked();
    /// Leaves without saving.
    void ContinueButtonClicked();
    /// To the lobby, after an interstitial when one may be shown now.
    void ExitAction();
    void ShakeButtonClicked();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LoadLobby();

    static inline Engine::Ref<GameUIController> _instance;
    Engine::SubscriptionId _lobbyClick = 0;
    Engine::SubscriptionId _continueClick = 0;
    Engine::SubscriptionId _shakeClick = 0;
};

}  // namespace Kestrum::ApplicationState::GameState::UI
