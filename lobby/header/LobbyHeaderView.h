#pragma once
// The lobby's header: the player's coins and gems and the settings button.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "lobby/header/ItemAmountLabel.h"

namespace Kestrum::Engine {
class Button;
}

namespace Kestrum::ApplicationState::LobbyState::Header {

class LobbyHeaderView final : public Engine::Component {
public:
    Engine::Ref<ItemAmountLabel> coins;
    Engine::Ref<ItemAmountLabel> gems;
    Engine::Ref<Engine::Button> settingsButton;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Header
