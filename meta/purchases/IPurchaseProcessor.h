#pragma once
// One way of paying: takes the requests whose price it understands.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "meta/purchases/Price.h"
#include "persistence/items/ItemParameters.h"

namespace Kestrum::Meta::Purchases {

class IPurchaseProcessor {
public:
    virtual ~IPurchaseProcessor() = default;
    /// True when this processor took the request; `onSuccess(finalized)` runs when it is paid.
    virtual bool Process(const std::string& id, const std::shared_ptr<const Price>& price,
                         const std::vector<Infrastructure::Items::ItemParameters>& rewards,
                         std::function<void(bool)> onSuccess) = 0;
};

}  // namespace Kestrum::Meta::Purchases
