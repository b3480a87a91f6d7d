/*
 * Loads a resource's text and parses it as JSON, reporting each kind of failure in the log and as
 * an empty result, so callers need only test for that.
 */
#include "persistence/itemconfigs/ConfigAssetLoader.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Kestrum::Infrastructure::ItemConfigs {

std::optional<Serialization::Json> ConfigAssetLoader::LoadJson(std::string_view resourcePath) {
    auto text = Engine::Resources::LoadText(resourcePath);
    if (!text) {
        Engine::Log::Error("[ConfigAssetLoader] Configuration asset {0} is missing", resourcePath);
        return std::nullopt;
    }
    // The null argument means no parser callback, and false turns exceptions off, so a syntax
    // error yields a discarded value to test for.
    auto json = Serialization::Json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        Engine::Log::Error("[ConfigAssetLoader] Configuration asset {0} is not valid JSON", resourcePath);
        return std::nullopt;
    }
    return json;
}

// Called by the Load template when reading the parsed JSON into the asset throws.
void ConfigAssetLoader::ReportBadAsset(std::string_view resourcePath, const char* reason) {
    Engine::Log::Error("[ConfigAssetLoader] Configuration asset {0} cannot be read: {1}", resourcePath, reason);
}

}  // namespace Kestrum::Infrastructure::ItemConfigs
