/*
 * Reads a model's assets record from JSON and fetches its template when first asked.
 * ReadModelAssetsMember checks the outer shape and hands the inner object to from_json, which
 * checks the members. A wrong shape throws, leaving the caller to decide what becomes of the file.
 */
#include "application/assets/ModelAssetsConfig.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace Kestrum::Infrastructure::Assets {

std::shared_ptr<Engine::Template> ModelAssetsConfig::GameModelTemplate() const {
    if (!_loaded) {
        // Set before the read, so a failed attempt is remembered too: later calls return null
        // without reading or logging again.
        _loaded = true;
        if (_reader)
            _template = _reader->ReadModelTemplate(gameModelTemplatePath);
        else
            Engine::Log::Error("[ModelAssetsConfig] No model template reader for {0}", gameModelTemplatePath);
    }
    return _template;
}

void from_json(const nlohmann::json& assets, ModelAssetsConfig& config) {
    // An id written as 7 passes, while 7.0 or "7" throws.
    if (!assets.contains("id") || !assets["id"].is_number_integer())
        throw std::invalid_argument("\"modelAssets.id\" must be a whole number");
    config.id = assets["id"].get<std::int32_t>();
    // The icon may be absent, which leaves its path empty; the id and the template path are
    // required.
    if (assets.contains("modelIconSprite")) {
        if (!assets["modelIconSprite"].is_string())
            throw std::invalid_argument("\"modelAssets.modelIconSprite\" must be a string");
        config.modelIconSprite = assets["modelIconSprite"].get<std::string>();
    }
    if (!assets.contains("gameModelTemplate") || !assets["gameModelTemplate"].is_string())
        throw std::invalid_argument("\"modelAssets.gameModelTemplate\" must be a resource path");
    config.gameModelTemplatePath = assets["gameModelTemplate"].get<std::string>();
}

ModelAssetsConfig ReadModelAssetsMember(const nlohmann::json& configAsset) {
    if (!configAsset.is_object()) throw std::invalid_argument("a model assets file must hold one object");
    if (!configAsset.contains("modelAssets") || !configAsset["modelAssets"].is_object())
        throw std::invalid_argument("\"modelAssets\" is missing");
    return configAsset["modelAssets"].get<ModelAssetsConfig>();
}

}  // namespace Kestrum::Infrastructure::Assets
