#pragma once
#include <cstdint>
#include <string>

#include "persistence/items/ItemRarity.h"

namespace Kestrum::Infrastructure::ItemConfigs {

/// How an item is shown: the localization key of its name and its rarity.
struct ItemVisualParameters {
    std::int32_t Id = 0;
    std::string NameLKey;
    Items::ItemRarity ItemRarity = Items::ItemRarity::Usual;
};

}  // namespace Kestrum::Infrastructure::ItemConfigs
