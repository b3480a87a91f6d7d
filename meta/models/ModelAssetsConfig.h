#pragma once
// One configuration asset under "AssetsConfig/Models": a model's assets with its catalogue entry.
#include <optional>

#include <nlohmann/json.hpp>

#include "application/assets/ModelAssetsConfig.h"
#include "meta/models/ModelConfig.h"

namespace Kestrum::Meta::Models {

using ModelAssetsConfig = Infrastructure::Assets::ModelAssetsConfig;

struct ModelScriptableConfig {
    std::optional<ModelConfig> modelConfig;
    ModelAssetsConfig modelAssets;
};

/// {"modelConfig": {...} (optional), "modelAssets": {"id", "modelIconSprite", "gameModelTemplate"}}; throws on a wrong
/// shape.
void from_json(const nlohmann::json& json, ModelScriptableConfig& config);

}  // namespace Kestrum::Meta::Models
