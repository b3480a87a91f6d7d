/*
 * Finds which item pays for a model and asks the items manager whether the player holds enough of
 * it. Both lookups go through links, and each has an answer for a link that is absent.
 */
#include "lobby/shelves/ModelPrice.h"

#include "application/links/Links.h"
#include "persistence/itemconfigs/ICostTypeManager.h"
#include "persistence/items/IItemsManager.h"
#include "persistence/items/ItemIds.h"

namespace Kestrum::ApplicationState::LobbyState::Shelves {

using Infrastructure::Links::FindLink;

std::int32_t ModelPrice::CostItemId(Infrastructure::Items::CostType type) {
    if (auto* costTypes = FindLink<Infrastructure::ItemConfigs::ICostTypeManager>())
        if (const auto* mapping = costTypes->GetCostTypeParameters(type)) return mapping->itemId;
    // Every cost type other than Gem falls back to coins.
    return type == Infrastructure::Items::CostType::Gem ? Infrastructure::Items::ItemIds::Gems
                                                        : Infrastructure::Items::ItemIds::Coins;
}

bool ModelPrice::IsAffordable(const Meta::Models::ModelConfig& config) {
    auto* items = FindLink<Infrastructure::Items::IItemsManager>();
    // Without an items manager nothing is affordable.
    return items && items->HasAmount(CostItemId(config.costType), config.price);
}

}  // namespace Kestrum::ApplicationState::LobbyState::Shelves
