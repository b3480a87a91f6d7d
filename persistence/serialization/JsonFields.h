#pragma once
// Helpers for record converters: members written under the current null setting, members read
// when present (a missing or null member leaves the field at its default, as the stored forms expect).
#include <string>
#include <string_view>

#include "persistence/serialization/Json.h"
#include "persistence/serialization/JsonContext.h"
#include "persistence/serialization/JsonSerializationException.h"

namespace Kestrum::Infrastructure::Serialization {

class JsonFields {
public:
    /// Appends `name: value`, leaving nulls out when the current settings omit them.
    static void Put(Json& object, std::string_view name, Json value) {
        if (value.is_null() && JsonContext::OmitsNulls()) return;
        object[std::string(name)] = std::move(value);
    }

    /// Reads `name` into `field` when present and not null. Type mismatches throw.
    template <class T>
    static void Get(const Json& object, std::string_view name, T& field) {
        auto found = object.find(name);
        if (found == object.end() || found->is_null()) return;
        field = found->template get<T>();
    }

    /// Throws unless `json` is an object; names the record in the message.
    static void RequireObject(const Json& json, std::string_view recordName) {
        if (!json.is_object())
            throw JsonSerializationException("Cannot read " + std::string(recordName) + " from a JSON " +
                                             json.type_name() + "; an object was expected.");
    }
};

}  // namespace Kestrum::Infrastructure::Serialization
