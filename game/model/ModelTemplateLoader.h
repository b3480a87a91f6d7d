#pragma once
// Reads model files into descriptions and turns descriptions into object templates. A broken
// file is reported line by line (file, line, place, what is wrong) and yields no model.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Template.h"
#include "game/model/ModelDescription.h"

namespace Kestrum::ApplicationState::GameState::Model {

struct ModelFileProblem {
    int line = 0;
    /// JSON pointer of the value ("/stages/0/bricks/2/shape").
    std::string place;
    std::string message;
    /// "file:line: place: message"
    std::string ToString(const std::string& file) const;
};

class ModelTemplateLoader {
public:
    /// Arrays and objects nest at most this deep in a model file (a real one needs about a dozen).
    static constexpr int MaxNesting = 64;

    /// Parses a model file's text. `problems` receives every error; warnings (unknown members) go
    /// to `warnings` and do not fail the model.
    static std::optional<ModelDescription> Parse(std::string_view text, std::vector<ModelFileProblem>& problems,
                                                 std::vector<ModelFileProblem>* warnings = nullptr);
    /// Reads the model file at `resourcePath`; logs each problem as an error and answers nullopt
    /// when the model can't be used.
    static std::optional<ModelDescription> LoadDescription(const std::string& resourcePath);

    /// The object tree of a model: the root with GameModel, its stages and bricks, set up as the
    /// authoring step leaves them.
    static void Build(const ModelDescription& description, Engine::GameObject& root);
    /// A template that builds `description` on first use.
    static std::shared_ptr<Engine::Template> MakeTemplate(const std::string& name, ModelDescription description);
    /// LoadDescription then MakeTemplate; null when the file is missing or broken.
    static std::shared_ptr<Engine::Template> Load(const std::string& resourcePath);
};

}  // namespace Kestrum::ApplicationState::GameState::Model
