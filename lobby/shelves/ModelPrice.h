#pragma once
// What a model costs in the player's items: the item that pays for its cost type and whether the
// player holds enough of it. The slots' price colour and the buy button both ask here.
#include <cstdint>

#include "meta/models/ModelConfig.h"

namespace Kestrum::ApplicationState::LobbyState::Shelves {

class ModelPrice {
public:
    /// The item of `type` as the cost-type mapping gives it; the built-in coin or gem id without one.
    static std::int32_t CostItemId(Infrastructure::Items::CostType type);
    /// The player holds at least the model's price of its cost-type item.
    static bool IsAffordable(const Meta::Models::ModelConfig& config);
};

}  // namespace Kestrum::ApplicationState::LobbyState::Shelves
