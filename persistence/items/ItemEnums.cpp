/*
 * Turns the item enums into text, falling back to the number for a value without a name.
 */
#include <string>

#include "persistence/items/CostType.h"
#include "persistence/items/ItemParameterType.h"
#include "persistence/items/ItemRarity.h"

namespace Kestrum::Infrastructure::Items {

std::string ToString(ItemParameterType type) {
    switch (type) {
        case ItemParameterType::Amount: return "Amount";
        case ItemParameterType::Rarity: return "Rarity";
        case ItemParameterType::Progress: return "Progress";
    }
    // Reached only by a value outside the enumerators, such as 7 made by a cast, which gives "7".
    return std::to_string(static_cast<int>(type));
}

// VisualParameterComponent::GetRarityName builds its "ui_rarity_" keys from these names, so
// renaming one here changes the key too.
std::string ToString(ItemRarity rarity) {
    switch (rarity) {
        case ItemRarity::Usual: return "Usual";
        case ItemRarity::Unusual: return "Unusual";
        case ItemRarity::Rare: return "Rare";
        case ItemRarity::Epic: return "Epic";
        case ItemRarity::Mythical: return "Mythical";
    }
    return std::to_string(static_cast<int>(rarity));
}

std::string ToString(CostType type) {
    switch (type) {
        case CostType::Coin: return "Coin";
        case CostType::Gem: return "Gem";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace Kestrum::Infrastructure::Items
