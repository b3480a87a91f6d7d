#pragma once
// Pays a video price one rewarded video at a time; the rewards come with the last one.
#include <functional>

#include "meta/purchases/AdvertisementPrice.h"
#include "meta/purchases/IAdvertisementPriceService.h"
#include "meta/purchases/PurchaseProcessor.h"
#include "services/advertising/AdvertisementManager.h"

namespace Kestrum::Meta::Purchases {

class AdvertisementPurchaseProcessor final : public PurchaseProcessor<AdvertisementPrice> {
public:
    static constexpr const char* Placement = "shop_ads";
    using ManagerLookup = std::function<Advertising::AdvertisementManager*()>;

    /// `manager` finds the advertisement manager when a video is asked for (by default its instance).
    AdvertisementPurchaseProcessor(Infrastructure::Items::IItemsManager& itemsManager,
                                   IAdvertisementPriceService& priceService,
                                   ManagerLookup manager = &Advertising::AdvertisementManager::Instance);

protected:
    /// Without a manager the price can't be paid: logged, nothing counted. A video closed early
    /// or not shown changes nothing.
    void Process(const std::string& id, const AdvertisementPrice& price,
                 const std::vector<Infrastructure::Items::ItemParameters>& rewards,
                 std::function<void(bool)> onSuccess) override;

private:
    IAdvertisementPriceService& _priceService;
    ManagerLookup _manager;
};

}  // namespace Kestrum::Meta::Purchases
