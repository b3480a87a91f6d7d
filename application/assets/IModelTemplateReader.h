#pragma once
// Turns a model file into a buildable template. The building game reads model files; the assets
// service asks it through this interface, which the program gives the service when it creates it.
#include <memory>
#include <string>

#include "engine/scene/Template.h"

namespace Kestrum::Infrastructure::Assets {

class IModelTemplateReader {
public:
    virtual ~IModelTemplateReader() = default;
    /// The template of the model file at `resourcePath`; null (logged) when it is missing or broken.
    virtual std::shared_ptr<Engine::Template> ReadModelTemplate(const std::string& resourcePath) = 0;
};

}  // namespace Kestrum::Infrastructure::Assets
