#pragma once
// Turns item records into entities: one component per parameter (by the component classes listed
// under the parameter's kind) and a VisualParameterComponent with the item id.
#include <unordered_map>
#include <vector>

#include "persistence/itementities/IItemEntityFactory.h"
#include "persistence/itementities/ParameterComponentInfo.h"

namespace Kestrum::Infrastructure::ItemEntities {

class ItemEntityFactory : public IItemEntityFactory {
public:
    /// With the program's component classes.
    explicit ItemEntityFactory(ItemEntityContext context = {});
    ItemEntityFactory(ItemEntityContext context, const std::vector<ParameterComponentInfo>& components);

    ItemEntity GetItemEntity(const Items::ItemParameters& itemProperty) const override;
    std::vector<ItemEntity> GetItemEntities(const std::vector<Items::ItemParameters>& items) const override;

private:
    ItemEntityContext _context;
    std::unordered_map<Items::ItemParameterType, std::vector<ParameterComponentInfo>> _parameterTypes;
};

}  // namespace Kestrum::Infrastructure::ItemEntities
