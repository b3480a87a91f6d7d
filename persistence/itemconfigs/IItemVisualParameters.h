#pragma once
// Images are built-in resource paths ("ItemsRarity/Epic"), loaded by the views that show them.
#include <cstdint>
#include <string>

#include "persistence/itemconfigs/ItemVisualParameters.h"

namespace Kestrum::Infrastructure::ItemConfigs {

class IItemVisualParameters {
public:
    virtual ~IItemVisualParameters() = default;
    /// The parameters of item `id`, or null (logged).
    virtual const ItemVisualParameters* GetVisualParameters(std::int32_t id) const = 0;
    /// The slot image of `rarity`; the usual one for any value not listed.
    virtual const std::string& GetRaritySprite(Items::ItemRarity rarity) const = 0;
    virtual const std::string& LockSlotSprite() const = 0;
};

}  // namespace Kestrum::Infrastructure::ItemConfigs
