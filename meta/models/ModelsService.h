#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "meta/models/IModelsService.h"
#include "meta/models/ModelConfig.h"
#include "persistence/itementities/IItemEntityFactory.h"
#include "persistence/itementities/ParameterComponentInfo.h"
#include "persistence/items/IItemsManager.h"
#include "persistence/items/ProgressParameter.h"
#include "persistence/serialization/IJsonConverter.h"
#include "persistence/storage/IDataStorageService.h"

namespace Kestrum::Meta::Models {

/// Knows the catalogue (fixed for the run), the selection, and writes each model's building state
/// into the model item's progress parameter.
class ModelsService final : public IModelsService {
public:
    static constexpr const char* ConfigKey = "models_config_v1";
    static constexpr const char* LocalConfigPath = "LocalConfigs/ModelsLocalConfig";
    static constexpr const char* SelectedModelKey = "selected_model";
    static constexpr const char* CompletedModelsKey = "completed_models";

    ModelsService(Infrastructure::Items::IItemsManager& itemsService,
                  Infrastructure::ItemEntities::IItemEntityFactory& itemEntityFactory,
                  Infrastructure::Storage::IDataStorageService& localDataStorageService,
                  const Infrastructure::Serialization::IJsonConverter& jsonConverter);

    const std::vector<ItemEntity>& AllModelsItemEntitiesList() const override { return _models; }
    std::vector<ItemEntity> GetModelForSelectionVariantA() const override;
    const ItemEntity* GetSelectedModel() override;
    const ModelParametersComponent* GetSelectedModelComponent() override;
    std::int32_t GetNumberSelectedModel() const override;
    void SetModelSelected(std::int32_t modelId) override;
    std::vector<std::int32_t> GetModelProgress(std::int32_t modelItemID) const override;
    void SetModelProgress(std::int32_t modelItemID, const std::vector<std::int32_t>& progress) override;
    void SetModelCompleted(std::int32_t modelItemID, bool completed) override;
    bool IsModelCompleted(std::int32_t modelItemID) const override;
    std::int32_t GetCompletedModelsCount() override;
    void SetModelRebuild(std::int32_t modelItemID) override;
    bool IsModelRebuild(std::int32_t modelItemID) const override;
    std::int32_t GetModelTime(std::int32_t modelItemID) const override;
    void SetModelTime(std::int32_t modelItemID, std::int32_t time) override;
    std::int32_t GetModelRecordTime(std::int32_t modelItemID) const override;
    void SetModelRecordTime(std::int32_t modelItemID, std::int32_t recordTime) override;
    std::int32_t GetColorConfig() const override { return _config.ColorStyle; }

    /// Ids of the whole catalogue (disabled models included) in sorted order.
    const std::vector<std::int32_t>& GetAllModelsId() const { return _allModelsId; }
    const AllModelsConfig& Config() const { return _config; }
    /// Selects any catalogue model for building, as the lobby would: a listed one through
    /// SetModelSelected; one this player is not offered (a seasonal model out of season, a disabled
    /// one) becomes the selection for this run too. False, with an error line, for an id the
    /// catalogue does not hold.
    bool SelectCatalogueModel(std::int32_t modelId);

    /// The item assets of the registry, looked up whenever an entity uses them.
    static Infrastructure::ItemEntities::ItemEntityContext ItemLooks();
    /// Reads a models configuration text; nullopt with an error line when it is not one.
    static std::optional<AllModelsConfig> ParseConfig(const std::string& text, const std::string& source);
    /// Removes, each with an error line, entries whose price, reward or brick count lies outside
    /// the content range (a reward near the 32-bit limit would pay a negative amount once doubled).
    static void LeaveOutEntriesOutOfRange(AllModelsConfig& config);

private:
    ItemEntity MakeEntity(const ModelConfig& entry) const;
    std::shared_ptr<Infrastructure::Items::ProgressParameter> OwnedProgress(std::int32_t id) const;
    /// False, changing nothing, when the item's building state can't be written.
    bool WriteProgress(std::int32_t id, const std::function<void(Infrastructure::Items::ProgressParameter&)>& apply,
                       bool freshTimeZero = false);
    std::vector<std::int32_t>& CompletedModels();
    void SaveCompletedModels(const std::vector<std::int32_t>& list);

    Infrastructure::Items::IItemsManager& _itemsService;
    Infrastructure::ItemEntities::IItemEntityFactory& _itemEntityFactory;
    Infrastructure::Storage::IDataStorageService& _localDataStorageService;
    const Infrastructure::Serialization::IJsonConverter& _jsonConverter;
    AllModelsConfig _config;
    std::vector<ItemEntity> _models;
    std::vector<std::int32_t> _allModelsId;
    int _currentModel = -1;
    /// A selected model that is not listed (SelectCatalogueModel); it takes precedence while set.
    std::optional<ItemEntity> _unlistedSelection;
    std::optional<std::vector<std::int32_t>> _completedModels;
};

}  // namespace Kestrum::Meta::Models
