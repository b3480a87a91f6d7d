/*
 * Interface for turning item records into display entities, singly or as a list, so that callers
 * do not depend on which components an entity is given.
 */
#pragma once
#include <vector>

#include "persistence/itementities/ItemEntity.h"
#include "persistence/items/ItemParameters.h"

namespace Kestrum::Infrastructure::ItemEntities {

class IItemEntityFactory {
public:
    virtual ~IItemEntityFactory() = default;
    virtual ItemEntity GetItemEntity(const Items::ItemParameters& itemProperty) const = 0;
    /// One entity per record, in order.
    virtual std::vector<ItemEntity> GetItemEntities(const std::vector<Items::ItemParameters>& items) const = 0;
};

}  // namespace Kestrum::Infrastructure::ItemEntities
