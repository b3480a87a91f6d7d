#pragma once
// Turns a price into rewards and announces the outcome.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "meta/purchases/Price.h"
#include "persistence/items/ItemParameters.h"

namespace Kestrum::Meta::Purchases {

class IPurchasesService {
public:
    virtual ~IPurchasesService() = default;
    /// (finalized, offerId): finalized is true once the rewards were given; false for one video
    /// of several watched.
    virtual Engine::Event<bool, std::string>& PurchaseSuccessEvent() = 0;
    /// Starts a purchase; the outcome is the event (nothing at all when it is not paid).
    virtual void Process(const std::shared_ptr<const Price>& price,
                         const std::vector<Infrastructure::Items::ItemParameters>& rewards,
                         const std::string& offerId) = 0;
};

}  // namespace Kestrum::Meta::Purchases
