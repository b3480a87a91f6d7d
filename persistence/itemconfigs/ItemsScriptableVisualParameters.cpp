/*
 * Reads the images for rarities and locked slots along with the per-item display data, and serves
 * them by rarity or item id. Loading replaces the whole object, and the index from id to list
 * position is built on the first item lookup. Returned pointers and references lead into this
 * object, so they must not be kept beyond its lifetime or across a reload.
 */
#include "persistence/itemconfigs/ItemsScriptableVisualParameters.h"

#include "engine/core/Log.h"
#include "persistence/itemconfigs/ConfigAssetLoader.h"
#include "persistence/serialization/JsonFields.h"

namespace Kestrum::Infrastructure::ItemConfigs {

using Serialization::Json;
using Serialization::JsonFields;

std::unique_ptr<ItemsScriptableVisualParameters> ItemsScriptableVisualParameters::Load(std::string_view resourcePath) {
    return ConfigAssetLoader::Load<ItemsScriptableVisualParameters>(resourcePath);
}

const ItemVisualParameters* ItemsScriptableVisualParameters::GetVisualParameters(std::int32_t id) const {
    // Built once, inside a const method, which is why the index is mutable; an empty list still
    // gives a present, empty index and is not scanned again.
    if (!_index) {
        _index.emplace();
        // The first entry for an id wins, because emplace does not overwrite: if positions 2 and 5
        // share an id, lookups return position 2.
        for (std::size_t i = 0; i < _parameters.size(); ++i)
            if (!_index->emplace(_parameters[i].Id, i).second)
                Engine::Log::Error(
                    "[ItemsScriptableVisualParameters] Item {0} is listed twice; the first entry is used",
                    _parameters[i].Id);
    }
    auto found = _index->find(id);
    if (found == _index->end()) {
        Engine::Log::Error("Unknown item {0}", id);
        return nullptr;
    }
    // The index holds positions, so the entry itself is fetched from the list.
    return &_parameters[found->second];
}

const std::string& ItemsScriptableVisualParameters::GetRaritySprite(Items::ItemRarity rarity) const {
    switch (rarity) {
        case Items::ItemRarity::Unusual: return unusualRaritySprite;
        case Items::ItemRarity::Rare: return rareRaritySprite;
        case Items::ItemRarity::Epic: return epicRaritySprite;
        case Items::ItemRarity::Mythical: return mythicalRaritySprite;
        // Also catches numbers from the JSON that match no named rarity, since they are cast
        // without a range check.
        default: return usualRaritySprite;
    }
}

void from_json(const Json& json, ItemsScriptableVisualParameters& asset) {
    JsonFields::RequireObject(json, "ItemsScriptableVisualParameters");
    // Resets images, list and index together, so nothing from an earlier load survives, least of
    // all positions into the old list.
    asset = ItemsScriptableVisualParameters();
    JsonFields::Get(json, "usualRaritySprite", asset.usualRaritySprite);
    JsonFields::Get(json, "unusualRaritySprite", asset.unusualRaritySprite);
    JsonFields::Get(json, "rareRaritySprite", asset.rareRaritySprite);
    JsonFields::Get(json, "epicRaritySprite", asset.epicRaritySprite);
    JsonFields::Get(json, "mythicalRaritySprite", asset.mythicalRaritySprite);
    JsonFields::Get(json, "LockSlotSprite", asset._lockSlotSprite);
    auto found = json.find("_parameters");
    // Without a list the images read above are kept, and each item lookup then logs an unknown
    // item.
    if (found == json.end() || found->is_null()) return;
    // A value that is not an array throws here; when loading through ConfigAssetLoader, the
    // half-filled asset is discarded.
    for (const auto& element : found->get_ref<const Json::array_t&>()) {
        JsonFields::RequireObject(element, "ItemVisualParameters");
        ItemVisualParameters parameters;
        JsonFields::Get(element, "Id", parameters.Id);
        JsonFields::Get(element, "NameLKey", parameters.NameLKey);
        int rarity = 0;
        JsonFields::Get(element, "ItemRarity", rarity);
        // The file stores the rarity as a number; one outside the enumeration is kept as it is and
        // later gets the usual image.
        parameters.ItemRarity = static_cast<Items::ItemRarity>(rarity);
        asset._parameters.push_back(std::move(parameters));
    }
}

}  // namespace Kestrum::Infrastructure::ItemConfigs
