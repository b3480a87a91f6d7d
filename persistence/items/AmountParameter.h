#pragma once
// How many of an item (currencies) the player holds.
#include <cstdint>
#include <optional>

#include "persistence/items/BaseItemParameter.h"
#include "persistence/values/EncryptedInt.h"

namespace Kestrum::Infrastructure::Items {

class AmountParameter : public BaseItemParameter {
public:
    AmountParameter() = default;
    explicit AmountParameter(std::int32_t value) : Value(Values::EncryptedInt(value)) {}

    ItemParameterType Type() const override { return ItemParameterType::Amount; }
    /// The count as a number: a stored amount that gave no number counts 0.
    std::int32_t Count() const { return Value ? Value->Value() : 0; }

    /// "value": the count held; none when the stored JSON held no number.
    std::optional<Values::EncryptedInt> Value;
};

void to_json(Serialization::Json& json, const AmountParameter& parameter);
void from_json(const Serialization::Json& json, AmountParameter& parameter);

}  // namespace Kestrum::Infrastructure::Items
