/*
 * Carries one rarity as an item parameter; code that holds it through the base class can tell its
 * kind from Type().
 */
#pragma once
#include "persistence/items/BaseItemParameter.h"
#include "persistence/items/ItemRarity.h"

namespace Kestrum::Infrastructure::Items {

class RarityParameter : public BaseItemParameter {
public:
    RarityParameter() = default;
    // Explicit, so a bare ItemRarity does not silently turn into a parameter.
    explicit RarityParameter(ItemRarity value) : Value(value) {}

    ItemParameterType Type() const override { return ItemParameterType::Rarity; }

    /// "value": written as its number.
    ItemRarity Value = ItemRarity::Usual;
};

void to_json(Serialization::Json& json, const RarityParameter& parameter);
void from_json(const Serialization::Json& json, RarityParameter& parameter);

}  // namespace Kestrum::Infrastructure::Items
