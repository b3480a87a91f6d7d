/*
 * Owns one processor per kind of price and offers each purchase to them in turn. A processor's
 * success callback raises the purchase event, at once for items or after the video for
 * advertisements.
 */
#include "meta/purchases/PurchasesService.h"

#include "meta/purchases/ItemPurchaseProcessor.h"

namespace Kestrum::Meta::Purchases {

PurchasesService::PurchasesService(Infrastructure::Items::IItemsManager& itemsManager,
                                   IAdvertisementPriceService& priceService,
                                   AdvertisementPurchaseProcessor::ManagerLookup adsManager) {
    _processors.push_back(
        std::make_unique<AdvertisementPurchaseProcessor>(itemsManager, priceService, std::move(adsManager)));
    _processors.push_back(std::make_unique<ItemPurchaseProcessor>(itemsManager));
}

void PurchasesService::Process(const std::shared_ptr<const Price>& price,
                               const std::vector<Infrastructure::Items::ItemParameters>& rewards,
                               const std::string& offerId) {
    if (!price) return;
    // True means the price kind was accepted, not that it was paid: an unaffordable item price
    // also ends the loop, with no event. The callback copies offerId because a video outlasts this
    // call.
    for (auto& processor : _processors)
        if (processor->Process(offerId, price, rewards,
                               [this, offerId](bool finalized) { _purchaseSuccessEvent.Raise(finalized, offerId); }))
            return;
}

}  // namespace Kestrum::Meta::Purchases
