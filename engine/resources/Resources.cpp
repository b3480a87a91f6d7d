/*
 * Turns resource paths into files under one stored content folder and reads them. Find and List
 * both refuse absolute paths and those with a ".." part; LoadText builds on Find and LoadJson on
 * LoadText, so the same check covers them. Each lookup reads the stored folder anew, so
 * SetContentDirectory affects the ones that follow.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/core/Log.h"

namespace Kestrum::Engine {
namespace {

std::filesystem::path DefaultContentDirectory() {
    if (const char* env = std::getenv("KESTRUM_CONTENT_DIR"); env && *env) return env;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto beside = exe.parent_path() / "content";
        if (std::filesystem::is_directory(beside, ec)) return beside;
    }
    return std::filesystem::current_path(ec) / "content";
}

// The default is worked out on the first call only, so a later change of the environment variable
// has no effect. References handed out by ContentDirectory see a folder set afterwards, because it
// is the same object.
std::filesystem::path& ContentDirectoryStorage() {
    static std::filesystem::path directory = DefaultContentDirectory();
    return directory;
}

}  // namespace

const std::filesystem::path& Resources::ContentDirectory() { return ContentDirectoryStorage(); }

void Resources::SetContentDirectory(const std::filesystem::path& directory) { ContentDirectoryStorage() = directory; }

std::optional<std::filesystem::path> Resources::Find(std::string_view resourcePath,
                                                     std::initializer_list<std::string_view> extensions) {
    // Resource paths never leave the content folder.
    std::filesystem::path relative{std::string(resourcePath)};
    for (auto& part : relative)
        if (part == "..") return std::nullopt;
    // Joining an absolute path with `/` would discard the content folder.
    if (relative.is_absolute()) return std::nullopt;
    std::error_code ec;
    // With "A/B" and {".json", ".txt"} this tries A/B.json, then A/B.txt: the order of the
    // extensions is their priority.
    for (auto ext : extensions) {
        auto candidate = ContentDirectory() / (std::string(resourcePath) + std::string(ext));
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) {
    std::vector<std::string> out;
    std::filesystem::path relative{std::string(folder)};
    for (auto& part : relative)
        if (part == "..") return out;
    if (relative.is_absolute()) return out;
    std::error_code ec;
    auto directory = ContentDirectory() / relative;
    // A missing folder sets `ec` here, so the loop does not run and the result is empty.
    for (auto it = std::filesystem::directory_iterator(directory, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != extension) continue;
        std::string name = it->path().stem().string();
        // "LocalConfigs" with ModelsLocalConfig.json gives "LocalConfigs/ModelsLocalConfig", a
        // path LoadText accepts.
        out.push_back(folder.empty() ? name : std::string(folder) + "/" + name);
    }
    // Directory iteration has no fixed order.
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) {
    auto file = Find(resourcePath, {".json", ".txt", ".csv", ""});
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view resourcePath) {
    auto text = LoadText(resourcePath);
    if (!text) return std::nullopt;
    // The `false` turns exceptions off; malformed text comes back as a discarded value instead.
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) {
        Log::Error("[Resources] Resource {0} is not valid JSON", resourcePath);
        return std::nullopt;
    }
    return parsed;
}

}  // namespace Kestrum::Engine
