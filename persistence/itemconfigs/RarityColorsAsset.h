#pragma once
// The rarity colours, "ScriptableConfigs/RarityColors": {"_list": [{"rarity": 3, "color":
// {"r":..,"g":..,"b":..,"a":..}}]}.
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "persistence/itemconfigs/IRarityColorsStorage.h"
#include "persistence/serialization/Json.h"

namespace Kestrum::Infrastructure::ItemConfigs {

struct RarityColorsEntry {
    Items::ItemRarity rarity = Items::ItemRarity::Usual;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
};

class RarityColorsAsset : public IRarityColorsStorage {
public:
    static constexpr std::string_view ResourcePath = "ScriptableConfigs/RarityColors";

    /// The asset from the built-in resources, or null with an error line.
    static std::unique_ptr<RarityColorsAsset> Load(std::string_view resourcePath = ResourcePath);

    RarityColorsAsset() = default;
    explicit RarityColorsAsset(std::vector<RarityColorsEntry> list) : _list(std::move(list)) {}

    glm::vec4 GetColor(Items::ItemRarity rarity) const override;

    friend void from_json(const Serialization::Json& json, RarityColorsAsset& asset);

private:
    std::vector<RarityColorsEntry> _list;
    mutable std::optional<std::unordered_map<Items::ItemRarity, glm::vec4>> _colors;
};

/// {"r", "g", "b", "a"}; a missing alpha is 1.
glm::vec4 ReadColor(const Serialization::Json& json);

}  // namespace Kestrum::Infrastructure::ItemConfigs
