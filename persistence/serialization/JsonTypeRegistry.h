#pragma once
// The polymorphic types a "$type" member may name. Reading constructs only registered types that
// derive from the declared type, so stored text can never make the reader build anything else.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "persistence/serialization/Json.h"

namespace Kestrum::Infrastructure::Serialization {

class JsonTypeRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type = typeid(void);
        /// The members of an object of this type, given a pointer to the most derived object.
        std::function<Json(const void*)> write;
        /// Builds an object of this type from JSON, answered as a pointer to the base named by the key.
        std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(const Json&)>> readAs;
    };

    static JsonTypeRegistry& Instance();

    /// Registers TDerived under `name`, readable where TDerived itself or any of TBases is declared.
    /// TDerived needs to_json and from_json found by argument-dependent lookup.
    template <class TDerived, class... TBases>
    void Register(std::string name) {
        Entry entry;
        entry.name = std::move(name);
        entry.type = typeid(TDerived);
        entry.write = [](const void* object) {
            Json json;
            to_json(json, *static_cast<const TDerived*>(object));
            return json;
        };
        entry.readAs.emplace(typeid(TDerived), &ReadAs<TDerived, TDerived>);
        (entry.readAs.emplace(typeid(TBases), &ReadAs<TDerived, TBases>), ...);
        Add(std::move(entry));
    }

    const Entry* FindByName(std::string_view name) const;
    const Entry* FindByType(std::type_index type) const;
    /// The registered name of `type`, else its demangled C++ name (for messages).
    std::string NameOf(std::type_index type) const;

private:
    template <class TDerived, class TBase>
    static std::shared_ptr<void> ReadAs(const Json& json) {
        auto object = std::make_shared<TDerived>();
        from_json(json, *object);
        return std::static_pointer_cast<void>(std::static_pointer_cast<TBase>(object));
    }

    void Add(Entry entry);

    mutable std::mutex _mutex;
    std::unordered_map<std::string, std::shared_ptr<const Entry>> _byName;
    std::unordered_map<std::type_index, std::shared_ptr<const Entry>> _byType;
};

}  // namespace Kestrum::Infrastructure::Serialization
