#pragma once
// One button of the lobby's navigation bar: it opens its screen, and shows whether that screen
// is the current one. Until the lobby tutorial is complete it does not respond.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "lobby/navigation/LobbyScreenType.h"

namespace Kestrum::Engine {
class Button;
}

namespace Kestrum::ApplicationState::LobbyState::Navigation {

class NavigationButtonBase : public Engine::Component {
public:
    /// The screen the button opens.
    LobbyScreenType screenType = LobbyScreenType::Lobby;
    /// The button on the same object when none is set.
    Engine::Ref<Engine::Button> button;
    /// Raised with `screenType` when the button is clicked.
    Engine::Event<LobbyScreenType> OnClick;

    virtual void Initialize();
    virtual void SetSelected() = 0;
    virtual void SetUnSelected() = 0;

    void OnDestroy() override;

private:
    Engine::SubscriptionId _clickSubscription = 0;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Navigation
