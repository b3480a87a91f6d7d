/*
 * Reads the list that maps currency kinds to items and answers lookups in it. Loading fills only
 * the list; the first lookup builds an index from kind to list position, which later lookups
 * reuse. The index must be dropped whenever the list changes.
 */
#include "persistence/itemconfigs/CostTypeMappingScriptable.h"

#include "engine/core/Log.h"
#include "persistence/itemconfigs/ConfigAssetLoader.h"
#include "persistence/serialization/JsonFields.h"

namespace Kestrum::Infrastructure::ItemConfigs {

using Serialization::Json;
using Serialization::JsonFields;

std::unique_ptr<CostTypeMappingScriptable> CostTypeMappingScriptable::Load(std::string_view resourcePath) {
    return ConfigAssetLoader::Load<CostTypeMappingScriptable>(resourcePath);
}

const CostTypeParameters* CostTypeMappingScriptable::GetCostTypeParameters(Items::CostType type) const {
    if (!_index) {
        _index.emplace();
        // Emplace leaves an existing entry alone, so with the same kind at positions 0 and 3 the
        // index keeps 0 and the second is logged.
        for (std::size_t i = 0; i < _parameters.size(); ++i)
            if (!_index->emplace(_parameters[i].costType, i).second)
                Engine::Log::Error("[CostTypeMappingScriptable] {0} is mapped twice; the first mapping is used",
                                   ToString(_parameters[i].costType));
    }
    auto found = _index->find(type);
    if (found == _index->end()) {
        Engine::Log::Error("Unknown item {0}", ToString(type));
        return nullptr;
    }
    // Points into the list, so it is valid only while this object lives and its list is not
    // reloaded.
    return &_parameters[found->second];
}

void from_json(const Json& json, CostTypeMappingScriptable& asset) {
    JsonFields::RequireObject(json, "CostTypeMappingScriptable");
    asset._parameters.clear();
    // Positions from an earlier list would be wrong for the new one; the next lookup rebuilds the
    // index.
    asset._index.reset();
    auto found = json.find("_parameters");
    // A missing or null list is accepted and leaves the mapping empty.
    if (found == json.end() || found->is_null()) return;
    // Throws if the value is not an array, which ConfigAssetLoader::Load turns into a logged null
    // result.
    for (const auto& element : found->get_ref<const Json::array_t&>()) {
        JsonFields::RequireObject(element, "CostTypeParameters");
        CostTypeParameters parameters;
        std::int32_t costType = 0;
        JsonFields::Get(element, "costType", costType);
        parameters.costType = static_cast<Items::CostType>(costType);
        JsonFields::Get(element, "itemId", parameters.itemId);
        asset._parameters.push_back(parameters);
    }
}

}  // namespace Kestrum::Infrastructure::ItemConfigs
