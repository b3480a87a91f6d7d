#pragma once
// The start configuration asset: where the shop's offers configuration is.
#include <nlohmann/json.hpp>

#include "application/assets/resources/ResourceSystem.h"
#include "meta/offers/StoreConfig.h"

namespace Kestrum::Infrastructure::Start {

class StarterConfig final : public Vextor::ResourceSystem::ScriptableConfig<StarterConfig> {
public:
    /// The offers configuration in use.
    Vextor::ResourceSystem::ResourceLink<Meta::Offers::StoreConfig> OffersConfigCommon;
    /// The offers configuration of another platform's store; never read here.
    Vextor::ResourceSystem::ResourceLink<Meta::Offers::StoreConfig> OffersConfigIos;

    friend void from_json(const nlohmann::json& json, StarterConfig& config) {
        if (auto it = json.find("OffersConfigCommon"); it != json.end()) it->get_to(config.OffersConfigCommon);
        if (auto it = json.find("OffersConfigIos"); it != json.end()) it->get_to(config.OffersConfigIos);
    }
};

}  // namespace Kestrum::Infrastructure::Start
