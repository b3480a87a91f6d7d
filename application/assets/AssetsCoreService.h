/*
 * Declares the service that caches configuration assets and model records for its lifetime. The
 * single-asset accessors pass their own cache and path to the shared Lazy, which loads until it
 * succeeds and from then on answers from the cache. Model records are kept apart in a list that is
 * filled on first use and searched by id.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/assets/IAssetsCoreService.h"
#include "application/assets/IModelTemplateReader.h"
#include "application/assets/ModelAssetsConfig.h"

namespace Kestrum::Infrastructure::Assets {

class AssetsCoreService final : public IAssetsCoreService {
public:
    /// `modelTemplateReader` reads the model files of the models' assets (the building game's reader).
    explicit AssetsCoreService(std::shared_ptr<IModelTemplateReader> modelTemplateReader = nullptr)
        : _modelTemplateReader(std::move(modelTemplateReader)) {}

    static constexpr const char* AssetsReferencesPath = "AssetsConfig/AssetsReferences";
    static constexpr const char* LobbyAssetsConfigPath = "AssetsConfig/LobbyAssetsConfig";
    static constexpr const char* PlayerRankAssetsConfigPath = "AssetsConfig/PlayerRankAssetsConfig";
    static constexpr const char* ChristmasEventAssetsConfigPath = "AssetsConfig/ChristmasEventAssetsConfig";
    static constexpr const char* ModelAssetsFolder = "AssetsConfig/Models";

    const nlohmann::json* AssetsReferences() override { return Lazy(_assetsReferences, AssetsReferencesPath); }
    const nlohmann::json* LobbyAssetsConfig() override { return Lazy(_lobbyAssetsConfig, LobbyAssetsConfigPath); }
    const nlohmann::json* PlayerRankAssetsConfig() override {
        return Lazy(_playerRankAssetsConfig, PlayerRankAssetsConfigPath);
    }
    const nlohmann::json* ChristmasEventAssetsConfig() override {
        return Lazy(_christmasEventAssetsConfig, ChristmasEventAssetsConfigPath);
    }
    const ModelAssetsConfig* GetModelAssetsConfigById(std::int32_t id) override;

    /// Every model assets record, loading them on first use.
    const std::vector<std::unique_ptr<ModelAssetsConfig>>& ModelAssetsConfigs();
    /// Adds a record (tests and tools that bring their own models).
    void AddModelAssetsConfig(std::unique_ptr<ModelAssetsConfig> config);

private:
    // The result points into `cache`, so it is good only while the service lives. It is null when
    // the resource did not load, and `cache` then stays empty.
    static const nlohmann::json* Lazy(std::optional<nlohmann::json>& cache, const char* path);

    std::optional<nlohmann::json> _assetsReferences;
    std::optional<nlohmann::json> _lobbyAssetsConfig;
    std::optional<nlohmann::json> _playerRankAssetsConfig;
    std::optional<nlohmann::json> _christmasEventAssetsConfig;
    // The outer optional tells a list not loaded yet from a loaded but empty one. Records are held
    // by pointer so that addresses handed out stay valid when AddModelAssetsConfig makes the
    // vector grow.
    std::optional<std::vector<std::unique_ptr<ModelAssetsConfig>>> _modelAssetsConfigs;
    // May be null; a record loaded from the folder then logs an error and gives null when asked
    // for its template, unless one was set directly.
    std::shared_ptr<IModelTemplateReader> _modelTemplateReader;
};

}  // namespace Kestrum::Infrastructure::Assets
