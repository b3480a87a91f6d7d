#pragma once
#include "persistence/itemconfigs/CostTypeParameters.h"

namespace Kestrum::Infrastructure::ItemConfigs {

class ICostTypeManager {
public:
    virtual ~ICostTypeManager() = default;
    /// The mapping of `type`, or null (logged) when it has none.
    virtual const CostTypeParameters* GetCostTypeParameters(Items::CostType type) const = 0;
};

}  // namespace Kestrum::Infrastructure::ItemConfigs
