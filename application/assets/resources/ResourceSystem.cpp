/*
 * Turns numeric asset ids into built-in resource paths, and derives ids and paths from authoring
 * text. The database is parsed once from JSON; the runtime loader asks it for an item and returns
 * that item's path, and the provider hands out this loader unless another was set. The helper
 * functions work on text alone and don't touch the database.
 */
#include "application/assets/resources/ResourceSystem.h"

#include <algorithm>
#include <cctype>

namespace Vextor::ResourceSystem {

ResourcesDatabase ResourcesDatabase::FromJson(const nlohmann::json& json) {
    ResourcesDatabase database;
    const auto* list = json.is_object() && json.contains("_resources") ? &json["_resources"] : nullptr;
    if (!list || !list->is_array()) {
        Kestrum::Engine::Log::Error("[ResourcesDatabase] \"_resources\" must be an array");
        return database;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& e = (*list)[i];
        // The value is compared as 64 bits before it is narrowed: 4294967296 would otherwise
        // become 0, the invalid id.
        if (!e.is_object() || !e.contains("Id") || !e["Id"].is_number_unsigned() ||
            e["Id"].get<std::uint64_t>() > UINT32_MAX) {
            Kestrum::Engine::Log::Error("[ResourcesDatabase] entry {0} needs an unsigned 32-bit \"Id\"", i);
            continue;
        }
        ResourceItem item;
        item.Id = e["Id"].get<std::uint32_t>();
        if (e.contains("Guid") && e["Guid"].is_string()) item.Guid = e["Guid"].get<std::string>();
        if (e.contains("Path") && e["Path"].is_string()) item.Path = e["Path"].get<std::string>();
        database._resources.push_back(std::move(item));
    }
    return database;
}

const ResourcesDatabase& ResourcesDatabase::Instance() {
    static const ResourcesDatabase database = [] {
        // A missing resource gives an empty database that is kept for the rest of the run, so
        // lookups then answer the invalid item.
        auto json = Kestrum::Engine::Resources::LoadJson(ResourcePath);
        return json ? FromJson(*json) : ResourcesDatabase{};
    }();
    return database;
}

ResourceItem ResourcesDatabase::GetResourceItemById(std::uint32_t id) const {
    for (const auto& item : _resources)
        if (item.Id == id) return item;
    return {};
}

std::string RuntimeResourcesLoader::PathOf(std::uint32_t id, const std::string&) const {
    return ResourcesDatabase::Instance().GetResourceItemById(id).Path;
}

const IResourcesLoader* ResourcesLoaderProvider::Loader() {
    static const RuntimeResourcesLoader runtime;
    return _loader ? _loader : &runtime;
}

bool ResourcesHelper::TryGetAssetResourcesPath(std::string_view assetsPath, std::string& resourcesPath) {
    // Lowercased only to find the marker; the length is unchanged, so the offset also fits the
    // original text and the result keeps its letter case.
    std::string lower(assetsPath);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::string_view marker = "/resources/";
    auto at = lower.find(marker);
    if (at == std::string::npos) {
        resourcesPath.clear();
        return false;
    }
    std::string_view rest = assetsPath.substr(at + marker.size());
    auto slash = rest.find_last_of('/');
    auto dot = rest.find_last_of('.');
    // Only a dot in the last path segment starts an extension: "Assets/Resources/UI/Icon.png"
    // gives "UI/Icon", while "Assets/Resources/v1.2/Icon" gives "v1.2/Icon".
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) rest = rest.substr(0, dot);
    resourcesPath = std::string(rest);
    return !resourcesPath.empty();
}

bool ResourcesHelper::IsResourcesPath(std::string_view assetsPath) {
    std::string unused;
    return TryGetAssetResourcesPath(assetsPath, unused);
}

std::uint32_t ResourcesHelper::GenerateId(std::string_view guid) {
    std::uint32_t hash = 2166136261u;
    // Bytes are taken as unsigned, so those above 127 don't sign-extend into the upper bits, and
    // the multiplication wraps modulo 2^32. Changing a step or constant would give existing
    // identifiers different ids.
    for (unsigned char c : guid) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace Vextor::ResourceSystem
