#pragma once
// Built-in resources: the content/ folder shipped beside the executable, addressed by
// resource path without extension ("LocalConfigs/ModelsLocalConfig").
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Kestrum::Engine {

class Resources {
public:
    /// The content directory: $KESTRUM_CONTENT_DIR, else "content" beside the executable, else ./content.
    static const std::filesystem::path& ContentDirectory();
    /// Points the resources at another folder (tests, tools).
    static void SetContentDirectory(const std::filesystem::path& directory);

    /// The file for a resource path: the first of path + each extension that exists, or nullopt.
    static std::optional<std::filesystem::path> Find(std::string_view resourcePath,
                                                     std::initializer_list<std::string_view> extensions);

    /// Resource paths (without extension) of the files directly inside `folder` whose extension is
    /// `extension` (".json"), sorted by name; empty when the folder is missing.
    static std::vector<std::string> List(std::string_view folder, std::string_view extension);

    /// Text of "path.json", "path.txt", "path.csv" or "path" as is; nullopt when missing.
    static std::optional<std::string> LoadText(std::string_view resourcePath);
    /// Parsed JSON of the resource; nullopt with an error line when missing or malformed.
    static std::optional<nlohmann::json> LoadJson(std::string_view resourcePath);
};

}  // namespace Kestrum::Engine
