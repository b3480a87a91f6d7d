#pragma once
#include <cstdint>
#include <string>

namespace Kestrum::Infrastructure::Items {

enum class ItemRarity : std::uint16_t { Usual = 0, Unusual = 1, Rare = 2, Epic = 3, Mythical = 4 };

/// "Usual", ..., "Mythical"; other values as their number.
std::string ToString(ItemRarity rarity);

}  // namespace Kestrum::Infrastructure::Items
