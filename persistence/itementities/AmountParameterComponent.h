/*
 * Shows a shared amount parameter as a plain count, read from the parameter on each call, so later
 * changes to it show; a null pointer counts 0.
 */
#pragma once
#include <cstdint>
#include <memory>

#include "persistence/itementities/BaseItemParameterComponent.h"
#include "persistence/items/AmountParameter.h"

namespace Kestrum::Infrastructure::ItemEntities {

class AmountParameterComponent : public ItemParameterComponent<std::shared_ptr<Items::AmountParameter>> {
public:
    using ItemParameterComponent::ItemParameterComponent;
    /// The count held.
    std::int32_t Get() const { return Data ? Data->Count() : 0; }
};

}  // namespace Kestrum::Infrastructure::ItemEntities
