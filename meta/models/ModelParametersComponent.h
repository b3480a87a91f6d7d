#pragma once
#include "meta/models/ModelConfig.h"
#include "persistence/itementities/BaseItemParameterComponent.h"

namespace Kestrum::Meta::Models {

/// A model entity's catalogue entry.
class ModelParametersComponent final : public Infrastructure::ItemEntities::ItemParameterComponent<ModelConfig> {
public:
    using ItemParameterComponent::ItemParameterComponent;
};

}  // namespace Kestrum::Meta::Models
