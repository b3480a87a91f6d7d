#pragma once
// How the buy button looks for one currency: its face colour and the currency picture beside
// the price.
#include <glm/glm.hpp>

#include "engine/scene/Object.h"
#include "persistence/items/CostType.h"

namespace Kestrum::Engine {
class GameObject;
}

namespace Kestrum::ApplicationState::LobbyState::Selection {

struct CurrencyButtonSettings {
    Infrastructure::Items::CostType costType = Infrastructure::Items::CostType::Coin;
    /// Shown beside the price for this currency, hidden for the others.
    Engine::Ref<Engine::GameObject> currencyIcon;
    glm::vec4 buttonColour{1.0f};
};

}  // namespace Kestrum::ApplicationState::LobbyState::Selection
