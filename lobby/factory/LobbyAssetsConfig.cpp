/*
 * Turns a JSON object of property names into the lobby's set of templates by looking each named
 * template up in the catalogue. A property that can't be resolved stays empty, so the caller
 * always gets a config back and must test each template before calling it.
 */
#include "lobby/factory/LobbyAssetsConfig.h"

#include "engine/core/Log.h"

namespace Kestrum::ApplicationState::LobbyState::Factory {

LobbyAssetsConfig LobbyAssetsConfig::FromAsset(const nlohmann::json* asset,
                                               const std::map<std::string, LobbyTemplate>& catalogue) {
    LobbyAssetsConfig config;
    if (!asset || !asset->is_object()) {
        Engine::Log::Error("[LobbyFactory] The lobby assets configuration is missing");
        return config;
    }
    // Pairs each JSON key with the address of the member it fills, so one loop serves them all. A
    // new template needs a line here as well as its member.
    const std::pair<const char*, LobbyTemplate*> properties[] = {
        {"ShopScreenTemplate", &config.ShopScreenTemplate},
        {"LobbyScreenTemplateVariantA", &config.LobbyScreenTemplateVariantA},
        {"LobbyScreenTemplateVariantB", &config.LobbyScreenTemplateVariantB},
        {"HeaderViewTemplateVariantA", &config.HeaderViewTemplateVariantA},
        {"HeaderViewTemplateVariantB", &config.HeaderViewTemplateVariantB},
        {"NavigationBarViewTemplateVariantA", &config.NavigationBarViewTemplateVariantA},
        {"NavigationBarViewTemplateVariantB", &config.NavigationBarViewTemplateVariantB},
        {"ModelLobbyPreviewTemplate", &config.ModelLobbyPreviewTemplate},
        {"ShelfBehaviourTemplate", &config.ShelfBehaviourTemplate},
    };
    for (const auto& [key, target] : properties) {
        auto it = asset->find(key);
        // A missing or non-string key is skipped without a log line; only a name the catalogue
        // lacks is logged.
        if (it == asset->end() || !it->is_string()) continue;
        const std::string name = it->get<std::string>();
        if (auto found = catalogue.find(name); found != catalogue.end())
            *target = found->second;
        else
            Engine::Log::Error("[LobbyFactory] {0} names the unknown template {1}", key, name);
    }
    return config;
}

}  // namespace Kestrum::ApplicationState::LobbyState::Factory
