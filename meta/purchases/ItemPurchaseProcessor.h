#pragma once
// Pays an item price: the payment and the rewards are stored together, or not at all.
#include "meta/purchases/ItemPrice.h"
#include "meta/purchases/PurchaseProcessor.h"

namespace Kestrum::Meta::Purchases {

class ItemPurchaseProcessor final : public PurchaseProcessor<ItemPrice> {
public:
    using PurchaseProcessor::PurchaseProcessor;

protected:
    /// Not enough of the item: nothing is spent, given or announced.
    void Process(const std::string& id, const ItemPrice& price,
                 const std::vector<Infrastructure::Items::ItemParameters>& rewards,
                 std::function<void(bool)> onSuccess) override;
};

}  // namespace Kestrum::Meta::Purchases
