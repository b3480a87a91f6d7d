#pragma once
// The game's fixed configuration assets, loaded from the built-in resources on first use, and
// each model's assets by id.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Kestrum::Infrastructure::Assets {

class ModelAssetsConfig;

class IAssetsCoreService {
public:
    virtual ~IAssetsCoreService() = default;

    /// "AssetsConfig/AssetsReferences" (technical window templates); null when missing.
    virtual const nlohmann::json* AssetsReferences() = 0;
    /// "AssetsConfig/LobbyAssetsConfig"
    virtual const nlohmann::json* LobbyAssetsConfig() = 0;
    /// "AssetsConfig/PlayerRankAssetsConfig"
    virtual const nlohmann::json* PlayerRankAssetsConfig() = 0;
    /// "AssetsConfig/ChristmasEventAssetsConfig"
    virtual const nlohmann::json* ChristmasEventAssetsConfig() = 0;
    /// The assets of a model, or null (logged) when no model configuration asset has that id.
    virtual const ModelAssetsConfig* GetModelAssetsConfigById(std::int32_t id) = 0;

    /// A built-in JSON resource read as a T (through its from_json); nullopt, logged, when missing or not a T.
    template <class T>
    std::optional<T> LoadFromResource(const std::string& path) {
        auto json = Engine::Resources::LoadJson(path);
        if (!json) {
            Engine::Log::Error("[AssetsCoreService] Resource {0} not found", path);
            return std::nullopt;
        }
        try {
            return json->get<T>();
        } catch (const std::exception& e) {
            Engine::Log::Error("[AssetsCoreService] Resource {0} can't be read: {1}", path, e.what());
            return std::nullopt;
        }
    }
};

}  // namespace Kestrum::Infrastructure::Assets
