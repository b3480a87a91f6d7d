#pragma once
// The authored offers of the shop, as the offers service reads them.
#include <nlohmann/json.hpp>

namespace Kestrum::Meta::Offers {

class IOffersConfig {
public:
    virtual ~IOffersConfig() = default;
    /// The offer groups as authored ("_offers": groups with their view and offer configurations),
    /// in display order; an empty array when there are none.
    virtual const nlohmann::json& OfferGroupsJson() const = 0;
};

}  // namespace Kestrum::Meta::Offers
