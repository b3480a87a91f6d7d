#pragma once
// The shop's offers configuration asset ("ScriptableConfigs/StoreConfigCommon"), reached through
// the start configuration's link.
#include <nlohmann/json.hpp>

#include "application/assets/resources/ResourceSystem.h"
#include "meta/offers/IOffersConfig.h"

namespace Kestrum::Meta::Offers {

class StoreConfig final : public IOffersConfig, public Vextor::ResourceSystem::ScriptableConfig<StoreConfig> {
public:
    const nlohmann::json& OfferGroupsJson() const override { return _offers; }

    /// {"_offers": [...]}; anything but an array reads as no offers.
    friend void from_json(const nlohmann::json& json, StoreConfig& config) {
        auto it = json.find("_offers");
        config._offers = it != json.end() && it->is_array() ? *it : nlohmann::json::array();
    }

private:
    nlohmann::json _offers = nlohmann::json::array();
};

}  // namespace Kestrum::Meta::Offers
