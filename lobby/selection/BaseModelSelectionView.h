#pragma once
// The model selection of the lobby's main screen (the carousel of one layout, the shelves of the
// other): the main screen initialises it on its first frame.
#include "engine/scene/Component.h"

namespace Kestrum::Engine {
class Button;
}

namespace Kestrum::ApplicationState::LobbyState::Selection {

class BaseModelSelectionView : public Engine::Component {
public:
    virtual void Initialize() = 0;
    /// Removes its listeners and subscriptions.
    virtual void Dispose() {}
    /// The button that plays the selected model as it stands now (what a player presses to build
    /// it, and what the autoplay presses); null when the selected model cannot be played yet.
    virtual Engine::Button* PlayButton() const = 0;
    /// The button that unlocks the selected model now (buying it, or a video for it); null when
    /// there is nothing to unlock or the layout has no such button.
    virtual Engine::Button* UnlockButton() const { return nullptr; }

    void OnDestroy() override { Dispose(); }
};

}  // namespace Kestrum::ApplicationState::LobbyState::Selection
