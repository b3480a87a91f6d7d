#pragma once
// How a price button looks for one currency: the currency's icon and the button's face colour.
#include <glm/glm.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "persistence/items/CostType.h"

namespace Kestrum::ApplicationState::LobbyState::Selection {

struct CurrencyButtonSettings {
    Infrastructure::Items::CostType costType = Infrastructure::Items::CostType::Coin;
    /// Shown beside the price while the price is in this currency.
    Engine::Ref<Engine::GameObject> currencyIcon;
    /// The buy button's face for this currency.
    glm::vec4 buttonColor{1.0f};
};

}  // namespace Kestrum::ApplicationState::LobbyState::Selection
