#pragma once
// How many rewarded videos each offer still needs, across restarts.
#include <cstdint>
#include <string>

#include "meta/purchases/AdvertisementPrice.h"

namespace Kestrum::Meta::Purchases {

class IAdvertisementPriceService {
public:
    virtual ~IAdvertisementPriceService() = default;
    /// The stored count for `id`, or the price's full count when the offer was not started.
    virtual std::int32_t GetViewsLeft(const std::string& id, const AdvertisementPrice& price) = 0;
    /// Stores the count, or forgets the offer when it is 0 or less; saved at once.
    virtual void SetViewsLeft(const std::string& id, std::int32_t viewsLeft) = 0;
};

}  // namespace Kestrum::Meta::Purchases
