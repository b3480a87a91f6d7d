#pragma once
// Every item the player owns, by id, in the order the items were first added. Items are never removed.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "persistence/items/ItemParameters.h"
#include "persistence/serialization/Json.h"

namespace Kestrum::Infrastructure::Items {

class ItemStorage {
public:
    /// Raised with the item id after a successful add or spend.
    Engine::Event<std::int32_t> onItemChanged;

    ItemStorage() = default;
    ItemStorage(ItemStorage&&) = default;
    ItemStorage& operator=(ItemStorage&&) = delete;
    ItemStorage(const ItemStorage&) = delete;
    ItemStorage& operator=(const ItemStorage&) = delete;

    /// A new id stores `itemProperty` itself (its parameter objects are taken over). An existing id
    /// adds the given amount to the stored one; false when either has no amount, or when the sum
    /// does not fit in 32 bits. Other parameters of the given record are ignored. A negative
    /// amount is refused: adding must never take currency away.
    bool TryAddItem(const ItemParameters& itemProperty);
    /// Lowers the stored amount by the given one; false when the item or either amount is missing,
    /// the amount is negative (spending must never pay out), the stored count is smaller, or the
    /// result does not fit in 32 bits.
    bool TrySpendItem(const ItemParameters& itemProperty);
    /// True when the record carries an amount below 0.
    static bool HasNegativeAmount(const ItemParameters& itemProperty);

    bool HasItem(std::int32_t id) const { return _itemParameters.contains(id); }
    /// The stored record (its parameters are live), or null.
    const ItemParameters* Find(std::int32_t id) const;
    /// Ids in the order they were first added.
    const std::vector<std::int32_t>& Ids() const { return _order; }
    std::size_t Count() const { return _order.size(); }

    /// Empties the storage.
    void Clear();
    /// Takes over the items of `other`; the subscribers of this storage stay.
    void ReplaceContents(ItemStorage&& other);

    friend void to_json(Serialization::Json& json, const ItemStorage& storage);
    friend void from_json(const Serialization::Json& json, ItemStorage& storage);

private:
    void Insert(ItemParameters item);

    std::vector<std::int32_t> _order;
    /// "storage"
    std::unordered_map<std::int32_t, ItemParameters> _itemParameters;
};

}  // namespace Kestrum::Infrastructure::Items
