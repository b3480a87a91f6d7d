/*
 * Gives views the progress held in a shared parameter, which must not be null. GetProgress returns
 * a reference into that parameter, so it shows later changes and must not outlive it.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "persistence/itementities/BaseItemParameterComponent.h"
#include "persistence/items/ProgressParameter.h"

namespace Kestrum::Infrastructure::ItemEntities {

class ProgressParameterComponent : public ItemParameterComponent<std::shared_ptr<Items::ProgressParameter>> {
public:
    using ItemParameterComponent::ItemParameterComponent;
    /// The installed bricks of the model.
    const std::vector<std::int32_t>& GetProgress() const { return Data->Value; }
    bool IsRebuild() const { return Data->Rebuild; }
};

}  // namespace Kestrum::Infrastructure::ItemEntities
