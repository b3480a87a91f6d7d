/*
 * Answers for the rarity an item carries as its own parameter, and for the matching colour. The
 * rarity is read from the shared parameter, which must not be null, and is then passed to the
 * colour asset found through the context.
 */
#pragma once
#include <memory>

#include <glm/vec4.hpp>

#include "persistence/itemconfigs/IRarityColorsStorage.h"
#include "persistence/itementities/BaseItemParameterComponent.h"
#include "persistence/itementities/ParameterComponentInfo.h"
#include "persistence/items/RarityParameter.h"

namespace Kestrum::Infrastructure::ItemEntities {

class RarityParameterComponent : public ItemParameterComponent<std::shared_ptr<Items::RarityParameter>> {
public:
    RarityParameterComponent(std::shared_ptr<Items::RarityParameter> data, ItemEntityContext context)
        : ItemParameterComponent(std::move(data)), _context(std::move(context)) {}

    Items::ItemRarity Get() const { return Data->Value; }
    /// The rarity's colour; white without a colour asset.
    glm::vec4 GetColor() const {
        // Looked up on each call, so a view that asks again after the asset is registered gets the
        // real colour instead of white.
        const ItemConfigs::IRarityColorsStorage* colors = _context.RarityColors();
        return colors ? colors->GetColor(Get()) : glm::vec4(1.0f, 1.0f, 1.0f, 1.0f);
    }

private:
    ItemEntityContext _context;
};

}  // namespace Kestrum::Infrastructure::ItemEntities
