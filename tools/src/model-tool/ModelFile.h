#pragma once
// One model file read for the tool: its text, its problems, its description and its document.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ModelJson.h"
#include "game/model/ModelTemplateLoader.h"

namespace Kestrum::Tools::ModelTool {

using ApplicationState::GameState::Model::ModelFileProblem;

struct ModelFile {
    std::filesystem::path path;
    std::string text;
    bool readable = false;
    std::vector<ModelFileProblem> problems;
    std::vector<ModelFileProblem> warnings;
    std::optional<ApplicationState::GameState::Model::ModelDescription> description;
    /// The document with members in file order (null when the text is not JSON).
    OrderedJson document;

    static ModelFile Read(const std::filesystem::path& path);
    /// Reads text that is not (yet) on disk, as if it were at `path`.
    static ModelFile FromText(const std::filesystem::path& path, std::string text);
    /// Writes `document` to `path` in the model file layout; false (with a message) when it can't.
    static bool Write(const std::filesystem::path& path, const OrderedJson& document, std::string& error);
};

/// "file:line: error: place: message" or "... warning: ...".
std::string Describe(const std::filesystem::path& file, const ModelFileProblem& problem, bool warning);

}  // namespace Kestrum::Tools::ModelTool
