/*
 * Hands each request straight to ModelTemplateLoader::Load, so a model file that is missing or
 * refused comes back as null.
 */
#include "game/model/ModelFileTemplateReader.h"

#include "game/model/ModelTemplateLoader.h"

namespace Kestrum::ApplicationState::GameState::Model {

std::shared_ptr<Engine::Template> ModelFileTemplateReader::ReadModelTemplate(const std::string& resourcePath) {
    return ModelTemplateLoader::Load(resourcePath);
}

}  // namespace Kestrum::ApplicationState::GameState::Model
