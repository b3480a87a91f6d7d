#pragma once
// The lobby's navigation bar: one button per screen; a click asks for that screen.
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "lobby/navigation/NavigationButtonBase.h"

namespace Kestrum::ApplicationState::LobbyState::Navigation {

class NavigationBarView final : public Engine::Component {
public:
    std::vector<Engine::Ref<NavigationButtonBase>> navigationButtons;
    /// Raised with the screen of a clicked button.
    Engine::Event<LobbyScreenType> OnSelectScreen;

    /// Initialises every button and listens to its clicks.
    void Initialize();
    /// Marks the buttons of `type` selected and the others unselected.
    void MarkSelected(LobbyScreenType type);

    void OnDestroy() override;

private:
    void Unsubscribe();
    std::vector<std::pair<Engine::Ref<NavigationButtonBase>, Engine::SubscriptionId>> _subscriptions;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Navigation
