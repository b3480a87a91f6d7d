#pragma once
// Hands each purchase to the first processor that accepts its price: videos, then items.
#include <memory>
#include <vector>

#include "meta/purchases/AdvertisementPurchaseProcessor.h"
#include "meta/purchases/IAdvertisementPriceService.h"
#include "meta/purchases/IPurchaseProcessor.h"
#include "meta/purchases/IPurchasesService.h"
#include "persistence/items/IItemsManager.h"

namespace Kestrum::Meta::Purchases {

class PurchasesService final : public IPurchasesService {
public:
    PurchasesService(
        Infrastructure::Items::IItemsManager& itemsManager, IAdvertisementPriceService& priceService,
        AdvertisementPurchaseProcessor::ManagerLookup adsManager = &Advertising::AdvertisementManager::Instance);

    Engine::Event<bool, std::string>& PurchaseSuccessEvent() override { return _purchaseSuccessEvent; }
    /// A price no processor accepts does nothing.
    void Process(const std::shared_ptr<const Price>& price,
                 const std::vector<Infrastructure::Items::ItemParameters>& rewards,
                 const std::string& offerId) override;

private:
    std::vector<std::unique_ptr<IPurchaseProcessor>> _processors;
    Engine::Event<bool, std::string> _purchaseSuccessEvent;
};

}  // namespace Kestrum::Meta::Purchases
