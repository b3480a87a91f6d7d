#pragma once
#include <memory>

#include <glm/vec4.hpp>

#include "persistence/itemconfigs/IRarityColorsStorage.h"
#include "persistence/itementities/BaseItemParameterComponent.h"
#include "persistence/items/RarityParameter.h"

namespace Kestrum::Infrastructure::ItemEntities {

class RarityParameterComponent : public ItemParameterComponent<std::shared_ptr<Items::RarityParameter>> {
public:
    RarityParameterComponent(std::shared_ptr<Items::RarityParameter> data,
                             const ItemConfigs::IRarityColorsStorage* rarityColors)
        : ItemParameterComponent(std::move(data)), _rarityColors(rarityColors) {}

    Items::ItemRarity Get() const { return Data->Value; }
    /// The rarity's colour; white without a colour asset.
    glm::vec4 GetColor() const {
        return _rarityColors ? _rarityColors->GetColor(Get()) : glm::vec4(1.0f, 1.0f, 1.0f, 1.0f);
    }

private:
    const ItemConfigs::IRarityColorsStorage* _rarityColors;
};

}  // namespace Kestrum::Infrastructure::ItemEntities
