#pragma once
// The house ads' showcase: a finished model of the game's catalogue, the models taking turns.
#include "services/advertising/network/IHouseAdShowcase.h"

namespace Kestrum::Meta::Models {
class IModelsService;
}
namespace Kestrum::Infrastructure::Assets {
class IAssetsCoreService;
}

namespace Kestrum::App::Ads {

class CatalogueShowcase final : public Meta::Advertising::Network::IHouseAdShowcase {
public:
    CatalogueShowcase(Meta::Models::IModelsService& models, Infrastructure::Assets::IAssetsCoreService& assets)
        : _models(models), _assets(assets) {}

    Engine::GameObject* CreateShowcase(Engine::Transform& parent, std::uint32_t pick, std::string& title) override;

private:
    Meta::Models::IModelsService& _models;
    Infrastructure::Assets::IAssetsCoreService& _assets;
};

}  // namespace Kestrum::App::Ads
