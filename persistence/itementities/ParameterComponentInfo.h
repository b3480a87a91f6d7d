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

/// What components may need besides their parameter.
struct ItemEntityContext {
    const ItemConfigs::IItemVisualParameters* visualParameters = nullptr;
    const ItemConfigs::IRarityColorsStorage* rarityColors = nullptr;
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
