#pragma once
// The autoplay's step on the shelves: when the selected model is still locked, it buys it with
// the coins (or gems) it earned, as a player would, before the lobby's play button can be pressed.
// Without enough it unlocks the model with a video, so a run never waits on a locked model.
namespace Kestrum::Engine {
class Button;
}

namespace Kestrum::ApplicationState::LobbyState::Autoplay {

class ShelvesAutoplayStep {
public:
    /// The button to press now to unlock the selected model on the shelves (buy, or unlock with a
    /// video); null when the selected model can be played, or when the lobby has no shelves.
    static Engine::Button* UnlockButton();
};

}  // namespace Kestrum::ApplicationState::LobbyState::Autoplay
