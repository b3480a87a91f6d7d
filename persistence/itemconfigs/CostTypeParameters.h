#pragma once
#include <cstdint>

#include "persistence/items/CostType.h"

namespace Kestrum::Infrastructure::ItemConfigs {

/// Which item a currency kind is paid in.
struct CostTypeParameters {
    Items::CostType costType = Items::CostType::Coin;
    std::int32_t itemId = 0;
};

}  // namespace Kestrum::Infrastructure::ItemConfigs
