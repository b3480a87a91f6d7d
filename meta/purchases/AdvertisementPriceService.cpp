/*
 * Turns the per-offer video counts into JSON and back, and answers how many videos an offer still
 * needs. GetViewsLeft only reads the provider's record, while SetViewsLeft edits that same record
 * and then saves it. An offer whose count reaches zero leaves the map, so it next reads as one
 * never started.
 */
#include "meta/purchases/AdvertisementPriceService.h"

namespace Kestrum::Meta::Purchases {

using Infrastructure::Serialization::Json;

void to_json(Json& json, const AdvertisementPendingPayments& payments) {
    json = Json::object();
    for (const auto& [id, payment] : payments.Payments) json[id] = Json{{"views_left", payment.ViewsLeft}};
}

void from_json(const Json& json, AdvertisementPendingPayments& payments) {
    // Counts already in the target would otherwise mix with the loaded ones; non-object JSON
    // therefore gives an empty map.
    payments.Payments.clear();
    if (!json.is_object()) return;
    for (const auto& [id, entry] : json.items()) {
        if (!entry.is_object()) continue;
        auto views = entry.find("views_left");
        if (views == entry.end() || !views->is_number_integer()) continue;
        payments.Payments[id].ViewsLeft = views->get<std::int32_t>();
    }
}

AdvertisementPriceService::AdvertisementPriceService(Infrastructure::Storage::IDataStorageService& dataStorageService,
                                                     const Infrastructure::Serialization::IJsonConverter& jsonConverter)
    : _pendingPayments(dataStorageService, jsonConverter, DataKey) {}

std::int32_t AdvertisementPriceService::GetViewsLeft(const std::string& id, const AdvertisementPrice& price) {
    const auto& payments = _pendingPayments.GetValue()->Payments;
    auto found = payments.find(id);
    // A stored count wins over the price: with 2 left, raising ViewsPrice from 3 to 5 still
    // returns 2.
    return found == payments.end() ? price.ViewsPrice : found->second.ViewsLeft;
}

void AdvertisementPriceService::SetViewsLeft(const std::string& id, std::int32_t viewsLeft) {
    auto& payments = _pendingPayments.GetValue()->Payments;
    if (viewsLeft <= 0)
        payments.erase(id);
    else
        payments[id].ViewsLeft = viewsLeft;
    _pendingPayments.Save();
}

}  // namespace Kestrum::Meta::Purchases
