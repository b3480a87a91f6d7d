#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/assets/IAssetsCoreService.h"
#include "meta/models/ModelAssetsConfig.h"

namespace Kestrum::Infrastructure::Assets {

class AssetsCoreService final : public IAssetsCoreService {
public:
    static constexpr const char* AssetsReferencesPath = "AssetsConfig/AssetsReferences";
    static constexpr const char* LobbyAssetsConfigPath = "AssetsConfig/LobbyAssetsConfig";
    static constexpr const char* PlayerRankAssetsConfigPath = "AssetsConfig/PlayerRankAssetsConfig";
    static constexpr const char* ChristmasEventAssetsConfigPath = "AssetsConfig/ChristmasEventAssetsConfig";
    static constexpr const char* ModelAssetsFolder = "AssetsConfig/Models";

    const nlohmann::json* AssetsReferences() override { return Lazy(_assetsReferences, AssetsReferencesPath); }
    const nlohmann::json* LobbyAssetsConfig() override { return Lazy(_lobbyAssetsConfig, LobbyAssetsConfigPath); }
    const nlohmann::json* PlayerRankAssetsConfig() override { return Lazy(_playerRankAssetsConfig, PlayerRankAssetsConfigPath); }
    const nlohmann::json* ChristmasEventAssetsConfig() override {
        return Lazy(_christmasEventAssetsConfig, ChristmasEventAssetsConfigPath);
    }
    const Meta::Models::ModelAssetsConfig* GetModelAssetsConfigById(std::int32_t id) override;

    /// Every model assets record, loading them on first use.
    const std::vector<std::unique_ptr<Meta::Models::ModelAssetsConfig>>& ModelAssetsConfigs();
    /// Adds a record (tests and tools that bring their own models).
    void AddModelAssetsConfig(std::unique_ptr<Meta::Models::ModelAssetsConfig> config);

private:
    static const nlohmann::json* Lazy(std::optional<nlohmann::json>& cache, const char* path);

    std::optional<nlohmann::json> _assetsReferences;
    std::optional<nlohmann::json> _lobbyAssetsConfig;
    std::optional<nlohmann::json> _playerRankAssetsConfig;
    std::optional<nlohmann::json> _christmasEventAssetsConfig;
    std::optional<std::vector<std::unique_ptr<Meta::Models::ModelAssetsConfig>>> _modelAssetsConfigs;
};

}  // namespace Kestrum::Infrastructure::Assets
