/*
 * Fills a model's configuration asset from JSON; an absent or null "modelConfig" leaves the
 * optional as it was.
 */
#include "meta/models/ModelAssetsConfig.h"

namespace Kestrum::Meta::Models {

void from_json(const nlohmann::json& json, ModelScriptableConfig& config) {
    config.modelAssets = Infrastructure::Assets::ReadModelAssetsMember(json);
    if (json.contains("modelConfig") && !json["modelConfig"].is_null())
        config.modelConfig = json["modelConfig"].get<ModelConfig>();
}

}  // namespace Kestrum::Meta::Models
