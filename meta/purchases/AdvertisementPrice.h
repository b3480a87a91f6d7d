#pragma once
// A number of rewarded videos to watch; the reward comes after the last one ("Advertisement").
#include <cstdint>

#include "meta/purchases/Price.h"

namespace Kestrum::Meta::Purchases {

class AdvertisementPrice final : public Price {
public:
    explicit AdvertisementPrice(std::int32_t viewsPrice = 1) : ViewsPrice(viewsPrice) {}
    PriceType Type() const override { return PriceType::Advertisement; }

    std::int32_t ViewsPrice = 1;
};

}  // namespace Kestrum::Meta::Purchases
