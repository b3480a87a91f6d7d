#pragma once
// The root of the item parameter family. Each concrete parameter writes and reads its own members;
// ParametersConverter adds the "type" member that names its kind.
#include "persistence/items/ItemParameterType.h"
#include "persistence/serialization/Json.h"

namespace Kestrum::Infrastructure::Items {

class BaseItemParameter {
public:
    virtual ~BaseItemParameter() = default;
    /// The kind; never serialized as such (the converter writes the kind's name).
    virtual ItemParameterType Type() const = 0;
};

}  // namespace Kestrum::Infrastructure::Items
