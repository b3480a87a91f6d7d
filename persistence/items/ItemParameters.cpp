/*
 * Looks up an item's parameters by kind and converts one item to and from JSON. Lookups go through
 * a map built from the list on the first call and kept afterwards; reading JSON starts from a
 * fresh item, which also drops that map. List elements pass through ParametersConverter in both
 * directions.
 */
#include "persistence/items/ItemParameters.h"

#include "engine/core/Log.h"
#include "persistence/items/ParametersConverter.h"
#include "persistence/serialization/JsonFields.h"
#include "persistence/serialization/JsonSerializationException.h"

namespace Kestrum::Infrastructure::Items {

using Serialization::Json;
using Serialization::JsonFields;

std::shared_ptr<BaseItemParameter> ItemParameters::Find(ItemParameterType type) const {
    // The list has to be complete before the first lookup, because the map is not rebuilt when
    // Parameters changes.
    if (!_mappedParameters) {
        _mappedParameters.emplace();
        for (const auto& parameter : Parameters) {
            if (!parameter) continue;
            // emplace leaves an existing entry alone and returns false, which is how a repeated
            // kind is noticed.
            if (!_mappedParameters->emplace(parameter->Type(), parameter).second)
                Engine::Log::Error("[ItemParameters] Item {0} has a second {1} parameter; the first is used", Id,
                                   ToString(parameter->Type()));
        }
    }
    auto found = _mappedParameters->find(type);
    return found == _mappedParameters->end() ? nullptr : found->second;
}

void to_json(Json& json, const ItemParameters& item) {
    json = Json::object();
    json["id"] = item.Id;
    Json parameters = Json::array();
    // A null entry is written as null and dropped again when the item is read.
    for (const auto& parameter : item.Parameters) parameters.push_back(ParametersConverter::Write(parameter));
    json["parameters"] = std::move(parameters);
}

void from_json(const Json& json, ItemParameters& item) {
    JsonFields::RequireObject(json, "ItemParameters");
    item = ItemParameters();
    JsonFields::Get(json, "id", item.Id);
    auto found = json.find("parameters");
    if (found == json.end() || found->is_null()) return;
    if (!found->is_array()) throw Serialization::JsonSerializationException("\"parameters\" must be an array.");
    item.Parameters.reserve(found->size());
    for (const auto& element : *found) {
        if (element.is_null()) continue;  // a hole in the list would only fail later
        item.Parameters.push_back(ParametersConverter::Read(element));
    }
}

}  // namespace Kestrum::Infrastructure::Items
