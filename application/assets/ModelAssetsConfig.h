#pragma once
// A model's assets: its lobby icon and its buildable template. Found by model id through the
// assets service; the template file is read the first time it is asked for.
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "application/assets/IModelTemplateReader.h"
#include "engine/scene/Template.h"

namespace Kestrum::Infrastructure::Assets {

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
    /// What reads the model file on the first GameModelTemplate().
    void SetTemplateReader(std::shared_ptr<IModelTemplateReader> reader) { _reader = std::move(reader); }

private:
    mutable std::shared_ptr<Engine::Template> _template;
    mutable bool _loaded = false;
    std::shared_ptr<IModelTemplateReader> _reader;
};

/// {"id", "modelIconSprite", "gameModelTemplate"}; throws on a wrong shape.
void from_json(const nlohmann::json& json, ModelAssetsConfig& config);
/// The "modelAssets" member of a model configuration asset under "AssetsConfig/Models"; throws on a wrong shape.
ModelAssetsConfig ReadModelAssetsMember(const nlohmann::json& configAsset);

}  // namespace Kestrum::Infrastructure::Assets
