#pragma once
// Reads a configuration asset from the built-in resources: JSON under its resource path.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/serialization/Json.h"

namespace Kestrum::Infrastructure::ItemConfigs {

class ConfigAssetLoader {
public:
    /// The parsed JSON of the resource, or nullopt with an error line when it is missing or malformed.
    static std::optional<Serialization::Json> LoadJson(std::string_view resourcePath);

    /// The asset read with its from_json, or null with an error line.
    template <class TAsset>
    static std::unique_ptr<TAsset> Load(std::string_view resourcePath) {
        auto json = LoadJson(resourcePath);
        if (!json) return nullptr;
        try {
            auto asset = std::make_unique<TAsset>();
            from_json(*json, *asset);
            return asset;
        } catch (const std::exception& e) {
            ReportBadAsset(resourcePath, e.what());
            return nullptr;
        }
    }

private:
    static void ReportBadAsset(std::string_view resourcePath, const char* reason);
};

}  // namespace Kestrum::Infrastructure::ItemConfigs
