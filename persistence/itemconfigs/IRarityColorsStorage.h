#pragma once
#include <glm/vec4.hpp>

#include "persistence/items/ItemRarity.h"

namespace Kestrum::Infrastructure::ItemConfigs {

class IRarityColorsStorage {
public:
    virtual ~IRarityColorsStorage() = default;
    /// The colour (RGBA, 0..1) of `rarity`; opaque white when it is not listed.
    virtual glm::vec4 GetColor(Items::ItemRarity rarity) const = 0;
};

}  // namespace Kestrum::Infrastructure::ItemConfigs
