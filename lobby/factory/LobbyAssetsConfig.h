#pragma once
// The templates the lobby is made of. The built-in resource "AssetsConfig/LobbyAssetsConfig"
// names, for each property, a template of the catalogue (LobbyTemplates); a layout that is not
// built yet leaves its property empty, and the factory then builds nothing there.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "lobby/factory/LobbyTemplate.h"

namespace Kestrum::ApplicationState::LobbyState::Factory {

struct LobbyAssetsConfig {
    LobbyTemplate ShopScreenTemplate;
    LobbyTemplate LobbyScreenTemplateVariantA;
    LobbyTemplate LobbyScreenTemplateVariantB;
    LobbyTemplate HeaderViewTemplateVariantA;
    LobbyTemplate HeaderViewTemplateVariantB;
    LobbyTemplate NavigationBarViewTemplateVariantA;
    LobbyTemplate NavigationBarViewTemplateVariantB;
    LobbyTemplate ModelLobbyPreviewTemplate;
    LobbyTemplate ShelfBehaviourTemplate;

    /// Each property takes the catalogue's template of the name the asset gives it; a name the
    /// catalogue lacks is logged and leaves the property empty. Null `asset`: every property empty.
    static LobbyAssetsConfig FromAsset(const nlohmann::json* asset,
                                       const std::map<std::string, LobbyTemplate>& catalogue);
};

}  // namespace Kestrum::ApplicationState::LobbyState::Factory
