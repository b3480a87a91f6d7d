#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Kestrum::Infrastructure::Items {

enum class ItemParameterType : std::uint16_t { Amount = 0, Rarity = 1, Progress = 2 };

/// "Amount", "Rarity", "Progress"; other values as their number.
std::string ToString(ItemParameterType type);

}  // namespace Kestrum::Infrastructure::Items
