#pragma once
// What every item shows whatever its parameters: icon, name, rarity from the visual parameters.
#include <cstdint>
#include <optional>
#include <string>

#include <glm/vec4.hpp>

#include "persistence/itemconfigs/IItemVisualParameters.h"
#include "persistence/itemconfigs/IRarityColorsStorage.h"
#include "persistence/itementities/BaseItemParameterComponent.h"
#include "persistence/itementities/ParameterComponentInfo.h"

namespace Kestrum::Infrastructure::ItemEntities {

class VisualParameterComponent : public ItemParameterComponent<std::int32_t> {
public:
    VisualParameterComponent(std::int32_t itemId, ItemEntityContext context)
        : ItemParameterComponent(itemId), _context(std::move(context)) {}

    /// The built-in image "ItemsIcons/{id}".
    std::string GetIcon() const;
    /// The localization key of the item's name, or none.
    std::optional<std::string> GetNameLKey() const;
    /// The rarity from the visual parameters, or none when the item is not listed.
    std::optional<Items::ItemRarity> GetRarity() const;
    /// That rarity's colour; white when there is none.
    glm::vec4 GetRarityColor() const;
    /// That rarity's slot image, or none.
    std::optional<std::string> GetSlotRaritySprite() const;
    /// "ui_rarity_" and the rarity's name in lower case ("ui_rarity_epic"), or none.
    std::optional<std::string> GetRarityName() const;

private:
    const ItemConfigs::ItemVisualParameters* Parameters() const;

    ItemEntityContext _context;
};

}  // namespace Kestrum::Infrastructure::ItemEntities
