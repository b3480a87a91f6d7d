#pragma once
// The assets service's model file reader: the building game's model template loader.
#include "application/assets/IModelTemplateReader.h"

namespace Kestrum::ApplicationState::GameState::Model {

class ModelFileTemplateReader final : public Infrastructure::Assets::IModelTemplateReader {
public:
    std::shared_ptr<Engine::Template> ReadModelTemplate(const std::string& resourcePath) override;
};

}  // namespace Kestrum::ApplicationState::GameState::Model
