/*
 * Runs a conversion between JSON text and objects under one adapter's settings. Both tree methods
 * open a JsonContext scope and then call back into the record converters, which look up the
 * settings there instead of receiving them as arguments. The overload taking a run-time type finds
 * its reader in the type registry and goes through DeserializeTree like the rest, so the types it
 * is asked for must be registered beforehand.
 */
#include "persistence/serialization/JsonAdapter.h"

#include "persistence/serialization/JsonContext.h"
#include "persistence/serialization/JsonPolymorphic.h"
#include "persistence/serialization/JsonSerializationException.h"
#include "persistence/serialization/JsonTypeRegistry.h"

namespace Kestrum::Infrastructure::Serialization {
namespace {
const JsonSerializerSettings LibraryDefaults{};
}

JsonAdapter::JsonAdapter() : _hasSettings(false) {}

JsonAdapter::JsonAdapter(const JsonSerializerSettings& settings) : _settings(settings), _hasSettings(true) {}

JsonSerializerSettings JsonAdapter::TypeNameSettings() {
    return {TypeNameHandling::Auto, NullValueHandling::Ignore, Formatting::None};
}

// The scopes keep a pointer to this result, so it must refer to the member or the constant, not to
// a temporary.
const JsonSerializerSettings& JsonAdapter::Effective() const { return _hasSettings ? *_settings : LibraryDefaults; }

std::string JsonAdapter::SerializeTree(const std::function<Json()>& build) const {
    const auto& settings = Effective();
    // Must come before build(), since the converters it runs ask for the current settings.
    JsonContext::Scope scope(settings);
    // The tree is complete before any text is written, so a converter that throws leaves no
    // partial output.
    const Json tree = build();
    // Invalid UTF-8 in a string is written as U+FFFD rather than failing the whole record.
    return tree.dump(settings.Format == Formatting::Indented ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

void JsonAdapter::DeserializeTree(std::string_view jsonString, const std::function<void(const Json&)>& read) const {
    JsonContext::Scope scope(Effective());
    const Json tree = Json::parse(jsonString.begin(), jsonString.end());
    read(tree);
}

std::shared_ptr<void> JsonAdapter::Deserialize(std::string_view jsonString, std::type_index type) const {
    const auto* entry = JsonTypeRegistry::Instance().FindByType(type);
    if (entry == nullptr)
        throw JsonSerializationException("Type " + JsonTypeRegistry::Instance().NameOf(type) +
                                         " is not registered for JSON.");
    std::shared_ptr<void> result;
    DeserializeTree(jsonString, [&](const Json& json) {
        // JSON null gives an empty pointer.
        if (json.is_null()) return;
        const auto* concrete = entry;
        if (JsonContext::WritesTypeNames() && json.is_object()) {
            if (auto found = json.find(JsonPolymorphic::TypeMember); found != json.end() && found->is_string()) {
                const auto name = found->get<std::string>();
                concrete = JsonTypeRegistry::Instance().FindByName(name);
                if (concrete == nullptr) throw JsonSerializationException("Could not resolve type '" + name + "'.");
            }
        }
        // Looked up by the requested type: asking for SerializableAmountParameter with "$type"
        // naming SerializableRarityParameter throws, as that entry has readers only for itself and
        // its base.
        auto reader = concrete->readAs.find(type);
        if (reader == concrete->readAs.end())
            throw JsonSerializationException("Type specified in JSON '" + concrete->name +
                                             "' is not compatible with '" + entry->name + "'.");
        // The pointer refers to the requested type's part of the object, so callers must cast it
        // back to exactly that type.
        result = reader->second(json);
    });
    return result;
}

}  // namespace Kestrum::Infrastructure::Serialization
