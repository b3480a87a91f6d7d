#pragma once
// A group of offers shown together in the shop ("Coins", "Gems", ...).
#include <string>
#include <vector>

#include "meta/offers/OfferModel.h"

namespace Kestrum::Meta::Offers {

struct OfferGroupModel {
    /// The name of the group container's template.
    std::string View;
    std::vector<OfferModel> Offers;
};

}  // namespace Kestrum::Meta::Offers
