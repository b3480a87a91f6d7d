#pragma once
// A component class marked with the parameter kind it answers for, and how to make one.
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "persistence/itemconfigs/IItemVisualParameters.h"
#include "persistence/itemconfigs/IRarityColorsStorage.h"
#include "persistence/itementities/BaseItemParameterComponent.h"
#include "persistence/items/BaseItemParameter.h"

namespace Kestrum::Infrastructure::ItemEntities {

/// What components may need besides their parameter. The assets are looked up each time a
/// component uses them, so entities made before the assets were registered still find them.
struct ItemEntityContext {
    std::function<const ItemConfigs::IItemVisualParameters*()> visualParameters;
    std::function<const ItemConfigs::IRarityColorsStorage*()> rarityColors;

    const ItemConfigs::IItemVisualParameters* VisualParameters() const {
        return visualParameters ? visualParameters() : nullptr;
    }
    const ItemConfigs::IRarityColorsStorage* RarityColors() const { return rarityColors ? rarityColors() : nullptr; }
    /// Assets that are there for good.
    static ItemEntityContext Of(const ItemConfigs::IItemVisualParameters* visual,
                                const ItemConfigs::IRarityColorsStorage* colors) {
        return {[visual] { return visual; }, [colors] { return colors; }};
    }
};

struct ParameterComponentInfo {
    Items::ItemParameterType parameterType = Items::ItemParameterType::Amount;
    std::type_index componentType = typeid(void);
    /// Null when the parameter is not of the class the component expects.
    std::function<std::shared_ptr<BaseItemParameterComponent>(const std::shared_ptr<Items::BaseItemParameter>&,
                                                              const ItemEntityContext&)>
        create;

    /// Every component class of the program: Amount, Rarity and Progress.
    static std::vector<ParameterComponentInfo> ProgramComponents();
};

}  // namespace Kestrum::Infrastructure::ItemEntities
