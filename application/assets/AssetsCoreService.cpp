/*
 * Loads configuration JSON on demand and keeps it. Single assets go through Lazy, which fills the
 * cache it is given; model records are read together from one folder into a list that id lookups
 * scan in order. Each record read there gets the service's template reader, so its model file can
 * be read later.
 */
#include "application/assets/AssetsCoreService.h"

namespace Kestrum::Infrastructure::Assets {

const nlohmann::json* AssetsCoreService::Lazy(std::optional<nlohmann::json>& cache, const char* path) {
    if (!cache) {
        auto json = Engine::Resources::LoadJson(path);
        if (!json) return nullptr;  // tried again next time: the asset may arrive with new content
        cache = std::move(json);
    }
    return &*cache;
}

const std::vector<std::unique_ptr<ModelAssetsConfig>>& AssetsCoreService::ModelAssetsConfigs() {
    if (!_modelAssetsConfigs) {
        // Set before the files are read, so the folder is listed once even if it yields no record;
        // a file that fails here is not tried again.
        _modelAssetsConfigs.emplace();
        for (const std::string& path : Engine::Resources::List(ModelAssetsFolder, ".json")) {
            auto json = Engine::Resources::LoadJson(path);
            if (!json) continue;
            try {
                auto config = std::make_unique<ModelAssetsConfig>(ReadModelAssetsMember(*json));
                config->SetTemplateReader(_modelTemplateReader);
                _modelAssetsConfigs->push_back(std::move(config));
            } catch (const std::exception& e) {
                Engine::Log::Error("[AssetsCoreService] {0}.json is left out: {1}", path, e.what());
            }
        }
    }
    return *_modelAssetsConfigs;
}

void AssetsCoreService::AddModelAssetsConfig(std::unique_ptr<ModelAssetsConfig> config) {
    // Loading the folder first makes the list exist and puts added records after the loaded ones,
    // so for a shared id the loaded one is found.
    ModelAssetsConfigs();
    _modelAssetsConfigs->push_back(std::move(config));
}

const ModelAssetsConfig* AssetsCoreService::GetModelAssetsConfigById(std::int32_t id) {
    for (const auto& config : ModelAssetsConfigs())
        if (config->id == id) return config.get();
    Engine::Log::Error("[AssetsCoreService] No model assets for id {0}", id);
    return nullptr;
}

}  // namespace Kestrum::Infrastructure::Assets
