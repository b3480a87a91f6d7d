#pragma once
// One element of an item's "parameters": the parameter's members with the library's default
// settings, after a first member "type" naming its kind from the type cache.
#include <memory>

#include "persistence/items/BaseItemParameter.h"
#include "persistence/serialization/Json.h"

namespace Kestrum::Infrastructure::Items {

class ParametersConverter {
public:
    static Serialization::Json Write(const std::shared_ptr<BaseItemParameter>& parameter);
    /// Throws JsonSerializationException for a non-object, a missing "type" or a kind the cache lacks.
    static std::shared_ptr<BaseItemParameter> Read(const Serialization::Json& json);
};

}  // namespace Kestrum::Infrastructure::Items
