#pragma once
// A model's building progress. What the fields mean is the models service's and the game
// controller's business; items only store them.
#include <cstdint>
#include <vector>

#include "persistence/items/BaseItemParameter.h"

namespace Kestrum::Infrastructure::Items {

class ProgressParameter : public BaseItemParameter {
public:
    ItemParameterType Type() const override { return ItemParameterType::Progress; }

    /// "value": the installed bricks of the model, in build order.
    std::vector<std::int32_t> Value;
    /// "completed"
    bool Completed = false;
    /// "rebuild"
    bool Rebuild = false;
    /// "time"
    std::int32_t Time = 0;
    /// "record_time"
    std::int32_t RecordTime = 0;
};

void to_json(Serialization::Json& json, const ProgressParameter& parameter);
void from_json(const Serialization::Json& json, ProgressParameter& parameter);

}  // namespace Kestrum::Infrastructure::Items
