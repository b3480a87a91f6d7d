#pragma once
// One item: its id and its parameters. A value record whose parameter objects are shared: a
// copy taken from the storage changes the stored item when its parameters are changed.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "persistence/items/BaseItemParameter.h"
#include "persistence/serialization/Json.h"

namespace Kestrum::Infrastructure::Items {

struct ItemParameters {
    /// "id"
    std::int32_t Id = 0;
    /// "parameters": each element through ParametersConverter.
    std::vector<std::shared_ptr<BaseItemParameter>> Parameters;

    ItemParameters() = default;
    ItemParameters(std::int32_t id, std::vector<std::shared_ptr<BaseItemParameter>> parameters)
        : Id(id), Parameters(std::move(parameters)) {}

    /// The parameter of kind `type` as a TParameter, or null. The kind map is built on first use;
    /// a second parameter of one kind is reported and ignored.
    template <class TParameter>
    std::shared_ptr<TParameter> Get(ItemParameterType type) const {
        return std::dynamic_pointer_cast<TParameter>(Find(type));
    }

    std::shared_ptr<BaseItemParameter> Find(ItemParameterType type) const;

private:
    /// Never serialized.
    mutable std::optional<std::unordered_map<ItemParameterType, std::shared_ptr<BaseItemParameter>>> _mappedParameters;
};

void to_json(Serialization::Json& json, const ItemParameters& item);
void from_json(const Serialization::Json& json, ItemParameters& item);

}  // namespace Kestrum::Infrastructure::Items
