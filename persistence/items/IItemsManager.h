#pragma once
// Everything the player owns: currencies and models as items.
#include <cstdint>

#include "engine/core/Event.h"
#include "persistence/items/ItemParameters.h"
#include "persistence/items/ItemType.h"

namespace Kestrum::Infrastructure::Items {

class IItemsManager {
public:
    virtual ~IItemsManager() = default;
    /// Raised with the item id after any successful add or spend.
    virtual Engine::Event<std::int32_t>& ItemChangedEvent() = 0;
    virtual bool TrySpendItem(const ItemParameters& itemProperty) = 0;
    virtual bool TryAddItem(const ItemParameters& itemProperty) = 0;
    virtual bool HasItem(std::int32_t id) const = 0;
    /// The item exists, has an amount, and its count is at least `amount`.
    virtual bool HasAmount(std::int32_t id, std::int32_t amount) const = 0;
    /// The stored record itself: changing its parameters changes the item; persist with SaveItem.
    virtual bool TryGetItemModel(std::int32_t id, ItemParameters& itemParameters) const = 0;
    /// Stores the storage after a change to any record; the type does not matter.
    virtual void SaveStorage(ItemType type) = 0;
    /// Stores the storage after a change to the record of `id` alone (cheaper than SaveStorage).
    virtual void SaveItem(std::int32_t id) = 0;
};

}  // namespace Kestrum::Infrastructure::Items
