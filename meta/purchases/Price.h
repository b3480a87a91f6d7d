#pragma once
// What an offer costs: an amount of an item, or a number of rewarded videos.
#include <cstdint>

namespace Kestrum::Meta::Purchases {

enum class PriceType : std::int32_t { Item = 1, Advertisement = 2 };

class Price {
public:
    virtual ~Price() = default;
    virtual PriceType Type() const = 0;
};

}  // namespace Kestrum::Meta::Purchases
