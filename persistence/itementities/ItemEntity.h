#pragma once
// An item for display: its id and one component per class answering the views' questions.
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "persistence/itementities/BaseItemParameterComponent.h"
#include "persistence/items/ItemType.h"

namespace Kestrum::Infrastructure::ItemEntities {

class ItemEntity {
public:
    using ComponentMap = std::unordered_map<std::type_index, std::shared_ptr<BaseItemParameterComponent>>;

    ItemEntity(std::int32_t id, Items::ItemType type, ComponentMap components)
        : Id(id), Type(type), _parameterComponents(std::move(components)) {}

    std::int32_t Id;
    Items::ItemType Type;

    /// The component of exactly class T, or null.
    template <class T>
    T* GetComponent() const {
        auto found = _parameterComponents.find(typeid(T));
        return found == _parameterComponents.end() ? nullptr : static_cast<T*>(found->second.get());
    }

    /// Adds `component` unless one of its class is present (then nothing happens). True when added.
    template <class T>
    bool AddComponent(std::shared_ptr<T> component) {
        if (!component) return false;
        return _parameterComponents.emplace(typeid(T), std::move(component)).second;
    }

    std::size_t ComponentCount() const { return _parameterComponents.size(); }

private:
    ComponentMap _parameterComponents;
};

}  // namespace Kestrum::Infrastructure::ItemEntities
