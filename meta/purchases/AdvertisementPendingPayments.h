#pragma once
// The stored record of the video prices in progress: offer id -> {"views_left": n}.
#include <cstdint>
#include <map>
#include <string>

#include "persistence/serialization/Json.h"

namespace Kestrum::Meta::Purchases {

struct AdvertisementPendingPayment {
    std::int32_t ViewsLeft = 0;
};

struct AdvertisementPendingPayments {
    std::map<std::string, AdvertisementPendingPayment> Payments;
};

void to_json(Infrastructure::Serialization::Json& json, const AdvertisementPendingPayments& payments);
/// Entries that are not objects with a whole "views_left" are dropped.
void from_json(const Infrastructure::Serialization::Json& json, AdvertisementPendingPayments& payments);

}  // namespace Kestrum::Meta::Purchases
