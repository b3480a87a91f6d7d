/*
 * Turns one item parameter into a JSON object and back, using the type cache to pick the functions
 * of its class. Writing finds the class by the object's runtime type and puts its kind name under
 * "type". Reading finds the class by that name, creates an object and lets the class fill it from
 * the JSON.
 */
#include "persistence/items/ParametersConverter.h"

#include "persistence/items/ParametersConverterCache.h"
#include "persistence/serialization/JsonContext.h"
#include "persistence/serialization/JsonSerializationException.h"
#include "persistence/serialization/JsonTypeRegistry.h"

namespace Kestrum::Infrastructure::Items {

using Serialization::Json;
using Serialization::JsonSerializationException;

Json ParametersConverter::Write(const std::shared_ptr<BaseItemParameter>& parameter) {
    // Read does not take this null back; the reader of ItemParameters skips null elements before
    // calling it.
    if (!parameter) return Json(nullptr);
    auto& cache = ParametersConverterCache::Instance();
    cache.EnsureInitialized();
    const BaseItemParameter& object = *parameter;
    const auto* info = cache.FindByType(typeid(object));
    if (info == nullptr)
        throw JsonSerializationException("Parameter class " +
                                         Serialization::JsonTypeRegistry::Instance().NameOf(typeid(object)) +
                                         " is not in the parameter type cache.");
    // The parameter's members are written with the library's defaults: nulls stay, no type names.
    const Serialization::JsonSerializerSettings defaults{};
    Serialization::JsonContext::Scope scope(defaults);
    Json members = info->write(*parameter);
    Json json = Json::object();
    json["type"] = info->Name();
    // Copied after "type" is set, so a parameter class must not write a member of that name: it
    // would replace the kind name that Read depends on.
    for (auto& [name, value] : members.items()) json[name] = std::move(value);
    return json;
}

std::shared_ptr<BaseItemParameter> ParametersConverter::Read(const Json& json) {
    if (!json.is_object()) throw JsonSerializationException("An item parameter must be a JSON object.");
    auto found = json.find("type");
    if (found == json.end() || !found->is_string())
        throw JsonSerializationException("An item parameter has no \"type\" name.");
    auto& cache = ParametersConverterCache::Instance();
    cache.EnsureInitialized();
    const auto& name = found->get_ref<const std::string&>();
    const auto* info = cache.FindByName(name);
    if (info == nullptr) throw JsonSerializationException("Unknown item parameter type \"" + name + "\".");
    auto parameter = info->create();
    // The class is handed the whole object, with "type" still among its members.
    info->read(json, *parameter);
    return parameter;
}

}  // namespace Kestrum::Infrastructure::Items
