#pragma once
// A model's assets: its lobby icon and its buildable template. Found by model id through the
// assets service; the template file is read the first time it is asked for.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Template.h"
#include "meta/models/ModelConfig.h"

namespace Kestrum::Meta::Models {

class ModelAssetsConfig {
public:
    std::int32_t id = 0;
    /// Resource path of the icon picture.
    std::string modelIconSprite;
    /// Resource path of the model file.
    std::string gameModelTemplatePath;

    /// The buildable template; null (logged once) when the model file is missing or broken.
    std::shared_ptr<Engine::Template> GameModelTemplate() const;
    /// Uses `source` instead of reading the model file (tests, tools).
    void SetGameModelTemplate(std::shared_ptr<Engine::Template> source) {
        _template = std::move(source);
        _loaded = true;
    }

private:
    mutable std::shared_ptr<Engine::Template> _template;
    mutable bool _loaded = false;
};

/// One configuration asset under "AssetsConfig/Models": the model's assets with its catalogue entry.
struct ModelScriptableConfig {
    std::optional<ModelConfig> modelConfig;
    ModelAssetsConfig modelAssets;
};

/// {"modelConfig": {...} (optional), "modelAssets": {"id", "modelIconSprite", "gameModelTemplate"}}; throws on a wrong shape.
void from_json(const nlohmann::json& json, ModelScriptableConfig& config);

}  // namespace Kestrum::Meta::Models
