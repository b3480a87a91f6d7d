#pragma once
// An amount of an item taken from the player ("Item").
#include "meta/purchases/Price.h"
#include "persistence/items/ItemParameters.h"

namespace Kestrum::Meta::Purchases {

class ItemPrice final : public Price {
public:
    explicit ItemPrice(Infrastructure::Items::ItemParameters itemCost) : ItemCost(std::move(itemCost)) {}
    PriceType Type() const override { return PriceType::Item; }

    /// The item id with an amount parameter.
    Infrastructure::Items::ItemParameters ItemCost;
};

}  // namespace Kestrum::Meta::Purchases
