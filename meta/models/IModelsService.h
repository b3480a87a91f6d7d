#pragma once
// The catalogue of models, the selected model and each model's building state.
#include <cstdint>
#include <vector>

#include "meta/models/ModelParametersComponent.h"
#include "persistence/itementities/ItemEntity.h"

namespace Kestrum::Meta::Models {

class IModelsService {
public:
    virtual ~IModelsService() = default;
    using ItemEntity = Infrastructure::ItemEntities::ItemEntity;

    /// The listed models, in catalogue order.
    virtual const std::vector<ItemEntity>& AllModelsItemEntitiesList() const = 0;
    /// Listed models bought for currency, or owned, in catalogue order.
    virtual std::vector<ItemEntity> GetModelForSelectionVariantA() const = 0;
    /// The selected model; null only when nothing is listed.
    virtual const ItemEntity* GetSelectedModel() = 0;
    virtual const ModelParametersComponent* GetSelectedModelComponent() = 0;
    /// 1-based place of the stored selected id in the whole sorted catalogue; 0 when absent.
    virtual std::int32_t GetNumberSelectedModel() const = 0;
    virtual void SetModelSelected(std::int32_t modelId) = 0;
    /// Installed bricks of an owned model; empty when not owned.
    virtual std::vector<std::int32_t> GetModelProgress(std::int32_t modelItemID) const = 0;
    virtual void SetModelProgress(std::int32_t modelItemID, const std::vector<std::int32_t>& progress) = 0;
    virtual void SetModelCompleted(std::int32_t modelItemID, bool completed) = 0;
    /// Owned and marked completed.
    virtual bool IsModelCompleted(std::int32_t modelItemID) const = 0;
    virtual std::int32_t GetCompletedModelsCount() = 0;
    virtual void SetModelRebuild(std::int32_t modelItemID) = 0;
    virtual bool IsModelRebuild(std::int32_t modelItemID) const = 0;
    virtual std::int32_t GetModelTime(std::int32_t modelItemID) const = 0;
    virtual void SetModelTime(std::int32_t modelItemID, std::int32_t time) = 0;
    virtual std::int32_t GetModelRecordTime(std::int32_t modelItemID) const = 0;
    virtual void SetModelRecordTime(std::int32_t modelItemID, std::int32_t recordTime) = 0;
    /// The colour style of the bricks (1: cartoon).
    virtual std::int32_t GetColorConfig() const = 0;
};

}  // namespace Kestrum::Meta::Models
