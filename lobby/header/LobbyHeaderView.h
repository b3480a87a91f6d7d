#pragma once
// The lobby's header: the player's coins and gems and the settings button.
#include "application/itemviews/AmountItemEntityViewComponent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class Button;
}

namespace Kestrum::ApplicationState::LobbyState::Header {

class LobbyHeaderView final : public Engine::Component {
public:
    /// The amounts of coins and gems held, kept up to date by the shared item views.
    Engine::Ref<Infrastructure::ItemViews::AmountItemEntityViewComponent> coins;
    Engine::Ref<Infrastructure::ItemViews::AmountItemEntityViewComponent> gems;
    Engine::Ref<Engine::Button> settingsButton;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Header
