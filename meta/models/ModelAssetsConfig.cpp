#include "meta/models/ModelAssetsConfig.h"

#include <stdexcept>

#include "game/model/ModelTemplateLoader.h"

namespace Kestrum::Meta::Models {

std::shared_ptr<Engine::Template> ModelAssetsConfig::GameModelTemplate() const {
    if (!_loaded) {
        _loaded = true;
        _template = ApplicationState::GameState::Model::ModelTemplateLoader::Load(gameModelTemplatePath);
    }
    return _template;
}

void from_json(const nlohmann::json& json, ModelScriptableConfig& config) {
    if (!json.is_object()) throw std::invalid_argument("a model assets file must hold one object");
    if (json.contains("modelConfig") && !json["modelConfig"].is_null()) config.modelConfig = json["modelConfig"].get<ModelConfig>();
    if (!json.contains("modelAssets") || !json["modelAssets"].is_object()) throw std::invalid_argument("\"modelAssets\" is missing");
    const auto& assets = json["modelAssets"];
    if (!assets.contains("id") || !assets["id"].is_number_integer()) throw std::invalid_argument("\"modelAssets.id\" must be a whole number");
    config.modelAssets.id = assets["id"].get<std::int32_t>();
    if (assets.contains("modelIconSprite")) {
        if (!assets["modelIconSprite"].is_string()) throw std::invalid_argument("\"modelAssets.modelIconSprite\" must be a string");
        config.modelAssets.modelIconSprite = assets["modelIconSprite"].get<std::string>();
    }
    if (!assets.contains("gameModelTemplate") || !assets["gameModelTemplate"].is_string())
        throw std::invalid_argument("\"modelAssets.gameModelTemplate\" must be a resource path");
    config.modelAssets.gameModelTemplatePath = assets["gameModelTemplate"].get<std::string>();
}

}  // namespace Kestrum::Meta::Models
