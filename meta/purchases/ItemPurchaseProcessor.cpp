#include "meta/purchases/ItemPurchaseProcessor.h"

#include "persistence/storage/StoreTransaction.h"

namespace Kestrum::Meta::Purchases {

void ItemPurchaseProcessor::Process(const std::string& /*id*/, const ItemPrice& price,
                                    const std::vector<Infrastructure::Items::ItemParameters>& rewards,
                                    std::function<void(bool)> onSuccess) {
    {
        // A kill between the payment and the reward must leave both or neither in the store.
        Infrastructure::Storage::StoreTransaction transaction;
        if (!_itemsManager.TrySpendItem(price.ItemCost)) return;
        GiveRewards(rewards, false);
    }
    if (onSuccess) onSuccess(true);
}

}  // namespace Kestrum::Meta::Purchases
