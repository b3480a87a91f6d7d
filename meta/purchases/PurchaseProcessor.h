#pragma once
// The shared part of the processors: the price kind check and giving the rewards.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "meta/purchases/IPurchaseProcessor.h"
#include "persistence/items/IItemsManager.h"

namespace Kestrum::Meta::Purchases {

/// Gives each reward to the player in order; coins also send "Currency_earn" ("shop_ads" as the
/// place when `isReward`, else "shop").
void GiveRewards(Infrastructure::Items::IItemsManager& itemsManager,
                 const std::vector<Infrastructure::Items::ItemParameters>& rewards, bool isReward);

template <class TPrice>
class PurchaseProcessor : public IPurchaseProcessor {
public:
    explicit PurchaseProcessor(Infrastructure::Items::IItemsManager& itemsManager) : _itemsManager(itemsManager) {}

    bool Process(const std::string& id, const std::shared_ptr<const Price>& price,
                 const std::vector<Infrastructure::Items::ItemParameters>& rewards,
                 std::function<void(bool)> onSuccess) final {
        auto typed = std::dynamic_pointer_cast<const TPrice>(price);
        if (!typed) return false;
        Process(id, *typed, rewards, std::move(onSuccess));
        return true;
    }

protected:
    virtual void Process(const std::string& id, const TPrice& price,
                         const std::vector<Infrastructure::Items::ItemParameters>& rewards,
                         std::function<void(bool)> onSuccess) = 0;

    void GiveRewards(const std::vector<Infrastructure::Items::ItemParameters>& rewards, bool isReward) {
        Purchases::GiveRewards(_itemsManager, rewards, isReward);
    }

    Infrastructure::Items::IItemsManager& _itemsManager;
};

}  // namespace Kestrum::Meta::Purchases
