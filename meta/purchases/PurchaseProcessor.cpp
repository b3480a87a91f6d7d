/*
 * Adds a purchase's rewards through the items manager and reports coin rewards to analytics. The
 * processors reach it through their base class, after the price is paid.
 */
#include "meta/purchases/PurchaseProcessor.h"

#include "application/services/ServicesProvider.h"
#include "engine/core/Log.h"
#include "persistence/items/AmountParameter.h"
#include "persistence/items/ItemIds.h"
#include "services/analytics/IAnalyticService.h"

namespace Kestrum::Meta::Purchases {

using Infrastructure::Items::AmountParameter;
using Infrastructure::Items::ItemIds;
using Infrastructure::Items::ItemParameterType;
using Infrastructure::Services::ServicesProvider;

void GiveRewards(Infrastructure::Items::IItemsManager& itemsManager,
                 const std::vector<Infrastructure::Items::ItemParameters>& rewards, bool isReward) {
    for (const auto& reward : rewards) {
        // A failed add is logged and the loop goes on, so one bad item doesn't hold back the
        // rewards after it.
        if (!itemsManager.TryAddItem(reward))
            Engine::Log::Error("[PurchaseProcessor] The reward item {0} could not be added", reward.Id);
        // Analytics is optional: asking HasService first lets rewards be given when no such
        // service is registered.
        if (reward.Id != ItemIds::Coins || !ServicesProvider::HasService<Analytics::IAnalyticService>()) continue;
        auto amount = reward.Get<AmountParameter>(ItemParameterType::Amount);
        // A coin reward without an amount parameter is reported as 0.
        ServicesProvider::GetService<Analytics::IAnalyticService>()->SendCustomData(
            "Currency_earn", {{"Type", std::string("coin")},
                              {"Place", std::string(isReward ? "shop_ads" : "shop")},
                              {"Amount", static_cast<std::int64_t>(amount ? amount->Count() : 0)}});
    }
}

}  // namespace Kestrum::Meta::Purchases
