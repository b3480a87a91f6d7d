#pragma once
// The models configuration ("models_config_v1", shipped default "LocalConfigs/ModelsLocalConfig"):
// the catalogue of buildable models and the bricks' colour style.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "persistence/items/CostType.h"
#include "persistence/items/ItemRarity.h"

namespace Kestrum::Meta::Models {

/// How a model is obtained.
enum class ModelUnlockType : std::int32_t { Disabled = 0, BuyForCurrency = 1, DailyReward = 4, ChristmasEvent = 5 };

std::string ToString(ModelUnlockType type);

/// One catalogue entry; the JSON names are the field names.
struct ModelConfig {
    std::int32_t id = 0;
    std::string name;
    std::int32_t order = 0;
    Infrastructure::Items::ItemRarity rarity = Infrastructure::Items::ItemRarity::Usual;
    ModelUnlockType unlockType = ModelUnlockType::Disabled;
    Infrastructure::Items::CostType costType = Infrastructure::Items::CostType::Coin;
    std::int32_t price = 0;
    std::int32_t rewardForBuild = 0;
    bool haveDoubleRewardForFirsBuild = true;
    std::int32_t bricksCount = 0;
    /// Sizes of the successive batches of bricks spilled into the box; 50 beyond the list.
    std::vector<std::int32_t> bricksSpawnSequence;
};

struct AllModelsConfig {
    std::string ConfigName;
    std::int32_t ColorStyle = 0;
    std::vector<ModelConfig> ModelsConfigs;
};

/// Enumerations are read by name (numbers are accepted too); a wrong type or an unknown name throws.
void from_json(const nlohmann::json& json, ModelConfig& config);
void to_json(nlohmann::json& json, const ModelConfig& config);
void from_json(const nlohmann::json& json, AllModelsConfig& config);
void to_json(nlohmann::json& json, const AllModelsConfig& config);

}  // namespace Kestrum::Meta::Models
