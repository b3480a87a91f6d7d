#pragma once
#include <cstdint>
#include <string>

namespace Kestrum::Infrastructure::Items {

enum class CostType : std::int32_t { Coin = 0, Gem = 1 };

/// "Coin", "Gem"; other values as their number.
std::string ToString(CostType type);

}  // namespace Kestrum::Infrastructure::Items
