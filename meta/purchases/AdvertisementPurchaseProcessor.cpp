/*
 * Plays one rewarded video per request and counts it off the offer's price once it ends unaborted.
 * The count lives in the price service, so a price of several videos is paid over several calls to
 * Process. The callback reports whether this video was the last.
 */
#include "meta/purchases/AdvertisementPurchaseProcessor.h"

#include "engine/core/Log.h"

namespace Kestrum::Meta::Purchases {

AdvertisementPurchaseProcessor::AdvertisementPurchaseProcessor(Infrastructure::Items::IItemsManager& itemsManager,
                                                               IAdvertisementPriceService& priceService,
                                                               ManagerLookup manager)
    : PurchaseProcessor(itemsManager), _priceService(priceService), _manager(std::move(manager)) {}

void AdvertisementPurchaseProcessor::Process(const std::string& id, const AdvertisementPrice& price,
                                             const std::vector<Infrastructure::Items::ItemParameters>& rewards,
                                             std::function<void(bool)> onSuccess) {
    auto* manager = _manager ? _manager() : nullptr;
    if (!manager) {
        Engine::Log::Error(
            "[AdvertisementPurchaseProcessor] No advertisement manager: the video price of offer {0} can't be paid",
            id);
        return;
    }
    // The price is copied: the video ends frames later, when the caller's price may be gone.
    manager->TryShowRewarded(
        [this, id, price, rewards, onSuccess = std::move(onSuccess)](bool aborted) {
            if (aborted) return;
            // The count is read when the video ends, not when it was requested. For a ViewsPrice
            // of 3, successive videos leave 2, 1 and 0; the first two report false, and the third
            // clears the stored count, gives the rewards and reports true.
            const std::int32_t left = _priceService.GetViewsLeft(id, price) - 1;
            _priceService.SetViewsLeft(id, left);
            const bool finalized = left <= 0;
            if (finalized) GiveRewards(rewards, false);
            if (onSuccess) onSuccess(finalized);
        },
        nullptr, Placement);
}

}  // namespace Kestrum::Meta::Purchases
