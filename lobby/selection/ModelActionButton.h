#pragma once
// One of the action buttons under the shelves; each serves one state of the selected model.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "lobby/selection/ModeActionButtonState.h"

namespace Kestrum::Engine {
class Button;
}

namespace Kestrum::ApplicationState::LobbyState::Selection {

class ModelActionButton final : public Engine::Component {
public:
    ModelActionButton() = default;
    ModelActionButton(const ModelActionButton&) = delete;

    ModeActionButtonState State = ModeActionButtonState::None;
    Engine::Ref<Engine::Button> button;
    Engine::Event<> OnButtonClicked;

    /// Raises OnButtonClicked when the button is clicked.
    void Initialize();
    void Toggle(bool show);
    bool IsShown() const;

    void OnDestroy() override;

private:
    Engine::SubscriptionId _clickSubscription = 0;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Selection
