/*
 * Reads a model file into memory and writes one back. Reading goes through FromText, which parses
 * the same text twice: once by the game's loader for the description and its problems, once as
 * ordered JSON for the document. Failures are returned as data, a problem entry when reading and a
 * message when writing.
 */
#include "ModelFile.h"

#include <fstream>
#include <sstream>

namespace Kestrum::Tools::ModelTool {

using ApplicationState::GameState::Model::ModelTemplateLoader;

ModelFile ModelFile::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ModelFile file;
        file.path = path;
        ModelFileProblem problem;
        problem.line = 0;
        problem.place = "file";
        problem.message = "can't be read";
        file.problems.push_back(problem);
        return file;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return FromText(path, text.str());
}

ModelFile ModelFile::FromText(const std::filesystem::path& path, std::string text) {
    ModelFile file;
    file.path = path;
    file.text = std::move(text);
    file.readable = true;
    file.description = ModelTemplateLoader::Parse(file.text, file.problems, &file.warnings);
    // Parsing without exceptions marks bad text as discarded; that state is turned into a plain
    // null for callers to test.
    file.document = OrderedJson::parse(file.text, nullptr, false);
    if (file.document.is_discarded()) file.document = nullptr;
    return file;
}

bool ModelFile::Write(const std::filesystem::path& path, const OrderedJson& document, std::string& error) {
    if (path.has_parent_path()) {
        std::error_code ec;
        // An error here is ignored, since opening the file below then fails and reports it.
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    std::filesystem::path temporary = path;
    // Writing beside the target and renaming afterwards keeps the old file whole if writing fails.
    // The inner block closes the stream before the rename.
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "can't be written";
            return false;
        }
        out << WriteModelJson(document);
        if (!out.flush()) {
            error = "can't be written";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = "can't be replaced: " + ec.message();
        // Reuses the error code, so the message must be taken before this call.
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

std::string Describe(const std::filesystem::path& file, const ModelFileProblem& problem, bool warning) {
    return file.string() + ":" + std::to_string(problem.line) + ": " + (warning ? "warning: " : "error: ") +
           problem.place + ": " + problem.message;
}

}  // namespace Kestrum::Tools::ModelTool
