/*
 * Writes and reads pointers whose declared type may be a base of the real object. Writing looks up
 * the registry by run-time type; reading looks it up by the stored name, then picks the reader
 * filed under the declared type. Both consult JsonContext, so the same object can give different
 * JSON under different adapters, and the classes must be registered before either runs.
 */
#pragma once
// Members declared as a base type and holding any registered derived type. Under automatic type
// names a "$type" member (first) names the run-time type when it differs from the declared one;
// without it the declared type is read, and an abstract declared type cannot be.
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "persistence/serialization/Json.h"
#include "persistence/serialization/JsonContext.h"
#include "persistence/serialization/JsonSerializationException.h"
#include "persistence/serialization/JsonTypeRegistry.h"

namespace Kestrum::Infrastructure::Serialization {

class JsonPolymorphic {
public:
    static constexpr const char* TypeMember = "$type";

    template <class TBase>
    static Json Write(const std::shared_ptr<TBase>& object) {
        // Only for a polymorphic type does typeid below see the run-time type.
        static_assert(std::is_polymorphic_v<TBase>, "declared type must be polymorphic");
        if (!object) return Json(nullptr);
        const TBase& value = *object;
        const std::type_index runtime = typeid(value);
        // An object of exactly the declared type needs neither registry nor "$type". The check is
        // at compile time because an abstract base need not have a to_json.
        if constexpr (!std::is_abstract_v<TBase>) {
            if (runtime == std::type_index(typeid(TBase))) {
                Json json;
                to_json(json, *object);
                return json;
            }
        }
        const auto* entry = JsonTypeRegistry::Instance().FindByType(runtime);
        if (entry == nullptr)
            throw JsonSerializationException("Type " + JsonTypeRegistry::Instance().NameOf(runtime) +
                                             " is not registered for JSON.");
        // The registered writer casts from void straight to the derived class, so it needs the
        // address of the whole object; with multiple inheritance the base pointer may differ from
        // it.
        Json members = entry->write(dynamic_cast<const void*>(object.get()));
        if (!JsonContext::WritesTypeNames() || !members.is_object()) return members;
        // Starts a new object because members keep insertion order and "$type" has to come first:
        // an amount of 5 gives {"$type":"SerializableAmountParameter","Value":5}.
        Json json = Json::object();
        json[TypeMember] = entry->name;
        for (auto& [name, value] : members.items()) json[name] = std::move(value);
        return json;
    }

    template <class TBase>
    static std::shared_ptr<TBase> Read(const Json& json) {
        if (json.is_null()) return nullptr;
        auto& registry = JsonTypeRegistry::Instance();
        if (JsonContext::WritesTypeNames() && json.is_object()) {
            auto found = json.find(TypeMember);
            if (found != json.end()) {
                if (!found->is_string()) throw JsonSerializationException("The \"$type\" member is not a string.");
                const auto name = found->template get<std::string>();
                const auto* entry = registry.FindByName(name);
                if (entry == nullptr) throw JsonSerializationException("Could not resolve type '" + name + "'.");
                // A registered name is not enough: the class must also have been registered with
                // TBase among its bases.
                auto reader = entry->readAs.find(typeid(TBase));
                if (reader == entry->readAs.end())
                    throw JsonSerializationException("Type specified in JSON '" + name + "' is not compatible with '" +
                                                     registry.NameOf(typeid(TBase)) + "'.");
                // The reader already converted the pointer to TBase before erasing its type, so
                // casting to any other type here would be invalid.
                return std::static_pointer_cast<TBase>(reader->second(json));
            }
        }
        // Decided at compile time, since make_shared would not compile for an abstract type.
        if constexpr (std::is_abstract_v<TBase>) {
            throw JsonSerializationException("Could not create an instance of type " + registry.NameOf(typeid(TBase)) +
                                             ". Type is an interface or abstract class and cannot be instantiated.");
        } else {
            auto object = std::make_shared<TBase>();
            from_json(json, *object);
            return object;
        }
    }
};

}  // namespace Kestrum::Infrastructure::Serialization
