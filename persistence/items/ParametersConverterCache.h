#pragma once
// The kind name <-> class cache of the parameter families. A family is declared by its root (the
// C++ counterpart of a root marked for the type cache) and lists its classes; each class is
// registered under the name of its parameter kind, or its own class name when it has none.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "persistence/items/BaseItemParameter.h"
#include "persistence/serialization/Json.h"

namespace Kestrum::Infrastructure::Items {

/// One concrete class of a family: how to name, make, write and read it.
struct ParameterClassInfo {
    /// The kind name the class is marked with, if any.
    std::optional<std::string> kindName;
    std::string className;
    std::type_index type = typeid(void);
    bool isAbstract = false;
    std::function<std::shared_ptr<BaseItemParameter>()> create;
    /// The class's own members as a JSON object (no "type").
    std::function<Serialization::Json(const BaseItemParameter&)> write;
    std::function<void(const Serialization::Json&, BaseItemParameter&)> read;

    /// The name the cache registers: the kind name, else the class name.
    const std::string& Name() const { return kindName ? *kindName : className; }

    template <class T>
    static ParameterClassInfo For(std::string className, std::optional<std::string> kindName) {
        ParameterClassInfo info;
        info.kindName = std::move(kindName);
        info.className = std::move(className);
        info.type = typeid(T);
        info.create = [] { return std::make_shared<T>(); };
        info.write = [](const BaseItemParameter& parameter) {
            Serialization::Json json;
            to_json(json, static_cast<const T&>(parameter));
            return json;
        };
        info.read = [](const Serialization::Json& json, BaseItemParameter& parameter) {
            from_json(json, static_cast<T&>(parameter));
        };
        return info;
    }
};

/// A root marked for the type cache, with every class of the program derived from it.
struct ParameterFamily {
    std::string rootName;
    /// Only abstract roots (or interfaces) form a family; a concrete marked root is skipped.
    bool rootIsAbstract = true;
    std::vector<ParameterClassInfo> classes;
};

class ParametersConverterCache {
public:
    static ParametersConverterCache& Instance();

    /// Registers the program's families (the item parameters). Runs once early in the start sequence.
    void Initialize();
    void Initialize(const std::vector<ParameterFamily>& families);
    /// Initialize unless it has run.
    void EnsureInitialized();
    bool IsInitialized() const { return _initialized; }

    /// The item parameter family: Amount, Rarity and Progress.
    static ParameterFamily ItemParameterFamily();

    /// kind name -> class (enumToType).
    const ParameterClassInfo* FindByName(std::string_view name) const;
    /// class -> kind name (typeToEnum).
    const ParameterClassInfo* FindByType(std::type_index type) const;

private:
    std::unordered_map<std::string, std::shared_ptr<const ParameterClassInfo>> _enumToType;
    std::unordered_map<std::type_index, std::shared_ptr<const ParameterClassInfo>> _typeToEnum;
    bool _initialized = false;
};

}  // namespace Kestrum::Infrastructure::Items
