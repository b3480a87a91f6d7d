#pragma once
// The items' visual parameters, "ScriptableConfigs/ItemsVisualParameters": one slot image per
// rarity, the locked-slot image and {"Id", "NameLKey", "ItemRarity"} per item.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "persistence/itemconfigs/IItemVisualParameters.h"
#include "persistence/serialization/Json.h"

namespace Kestrum::Infrastructure::ItemConfigs {

class ItemsScriptableVisualParameters : public IItemVisualParameters {
public:
    static constexpr std::string_view ResourcePath = "ScriptableConfigs/ItemsVisualParameters";

    static std::unique_ptr<ItemsScriptableVisualParameters> Load(std::string_view resourcePath = ResourcePath);

    /// Logs "Unknown item {0}" with the id when the item is not listed.
    const ItemVisualParameters* GetVisualParameters(std::int32_t id) const override;
    const std::string& GetRaritySprite(Items::ItemRarity rarity) const override;
    const std::string& LockSlotSprite() const override { return _lockSlotSprite; }

    friend void from_json(const Serialization::Json& json, ItemsScriptableVisualParameters& asset);

    std::string usualRaritySprite;
    std::string unusualRaritySprite;
    std::string rareRaritySprite;
    std::string epicRaritySprite;
    std::string mythicalRaritySprite;

private:
    std::string _lockSlotSprite;
    std::vector<ItemVisualParameters> _parameters;
    mutable std::optional<std::unordered_map<std::int32_t, std::size_t>> _index;
};

}  // namespace Kestrum::Infrastructure::ItemConfigs
