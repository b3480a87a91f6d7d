/*
 * Reads a list of rarity colours and looks them up by rarity. The list is kept as loaded, and the
 * first GetColor call copies it into a map that serves later calls. Reloading clears both, so the
 * map is rebuilt from the new list.
 */
#include "persistence/itemconfigs/RarityColorsAsset.h"

#include "engine/core/Log.h"
#include "persistence/itemconfigs/ConfigAssetLoader.h"
#include "persistence/serialization/JsonFields.h"

namespace Kestrum::Infrastructure::ItemConfigs {

using Serialization::Json;
using Serialization::JsonFields;

std::unique_ptr<RarityColorsAsset> RarityColorsAsset::Load(std::string_view resourcePath) {
    return ConfigAssetLoader::Load<RarityColorsAsset>(resourcePath);
}

glm::vec4 RarityColorsAsset::GetColor(Items::ItemRarity rarity) const {
    if (!_colors) {
        _colors.emplace();
        // If a rarity appears twice, emplace keeps the colour stored first and the later one is
        // only logged.
        for (const auto& entry : _list)
            if (!_colors->emplace(entry.rarity, entry.color).second)
                Engine::Log::Error("[RarityColorsAsset] Rarity {0} is listed twice; the first colour is used",
                                   ToString(entry.rarity));
    }
    auto found = _colors->find(rarity);
    // Returned by value, so the caller's colour stays usable after a reload; an unlisted rarity
    // gives white without a log line.
    return found == _colors->end() ? glm::vec4(1.0f, 1.0f, 1.0f, 1.0f) : found->second;
}

glm::vec4 ReadColor(const Json& json) {
    JsonFields::RequireObject(json, "Color");
    // Starts from opaque black, which the channels read below then overwrite.
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
    JsonFields::Get(json, "r", color.r);
    JsonFields::Get(json, "g", color.g);
    JsonFields::Get(json, "b", color.b);
    JsonFields::Get(json, "a", color.a);
    return color;
}

void from_json(const Json& json, RarityColorsAsset& asset) {
    JsonFields::RequireObject(json, "RarityColorsAsset");
    asset._list.clear();
    // Without this, lookups would go on answering with the colours of the previous list.
    asset._colors.reset();
    auto found = json.find("_list");
    // No list means no colours, so each rarity comes out white.
    if (found == json.end() || found->is_null()) return;
    for (const auto& element : found->get_ref<const Json::array_t&>()) {
        JsonFields::RequireObject(element, "RarityColorsEntry");
        RarityColorsEntry entry;
        int rarity = 0;
        JsonFields::Get(element, "rarity", rarity);
        entry.rarity = static_cast<Items::ItemRarity>(rarity);
        // An entry without this key keeps the colour it was constructed with.
        if (auto color = element.find("color"); color != element.end()) entry.color = ReadColor(*color);
        asset._list.push_back(entry);
    }
}

}  // namespace Kestrum::Infrastructure::ItemConfigs
