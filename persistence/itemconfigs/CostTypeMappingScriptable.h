#pragma once
// Currency kind to item id, "ScriptableConfigs/CostTypeMapping": {"_parameters": [{"costType": 0, "itemId": 10001}]}.
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "persistence/itemconfigs/ICostTypeManager.h"
#include "persistence/serialization/Json.h"

namespace Kestrum::Infrastructure::ItemConfigs {

class CostTypeMappingScriptable : public ICostTypeManager {
public:
    static constexpr std::string_view ResourcePath = "ScriptableConfigs/CostTypeMapping";

    static std::unique_ptr<CostTypeMappingScriptable> Load(std::string_view resourcePath = ResourcePath);

    CostTypeMappingScriptable() = default;
    explicit CostTypeMappingScriptable(std::vector<CostTypeParameters> parameters)
        : _parameters(std::move(parameters)) {}

    /// Logs "Unknown item {0}" with the kind's name when it is not mapped.
    const CostTypeParameters* GetCostTypeParameters(Items::CostType type) const override;

    friend void from_json(const Serialization::Json& json, CostTypeMappingScriptable& asset);

private:
    std::vector<CostTypeParameters> _parameters;
    mutable std::optional<std::unordered_map<Items::CostType, std::size_t>> _index;
};

}  // namespace Kestrum::Infrastructure::ItemConfigs
