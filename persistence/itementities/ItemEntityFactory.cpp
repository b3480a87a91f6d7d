/*
 * Builds display entities from item records. The constructor groups the component descriptions by
 * parameter kind; GetItemEntity looks up each parameter's kind in that table and runs the create
 * functions found there, and GetItemEntities does the same record by record.
 */
#include "persistence/itementities/ItemEntityFactory.h"

#include "engine/core/Log.h"
#include "persistence/itementities/VisualParameterComponent.h"

namespace Kestrum::Infrastructure::ItemEntities {

ItemEntityFactory::ItemEntityFactory(ItemEntityContext context)
    : ItemEntityFactory(context, ParameterComponentInfo::ProgramComponents()) {}

ItemEntityFactory::ItemEntityFactory(ItemEntityContext context, const std::vector<ParameterComponentInfo>& components)
    : _context(context) {
    // Several descriptions may name the same kind; they stay in list order and each makes its own
    // component.
    for (const auto& info : components) _parameterTypes[info.parameterType].push_back(info);
}

ItemEntity ItemEntityFactory::GetItemEntity(const Items::ItemParameters& itemProperty) const {
    ItemEntity::ComponentMap components;
    for (const auto& parameter : itemProperty.Parameters) {
        if (!parameter) continue;
        auto found = _parameterTypes.find(parameter->Type());
        // An unlisted kind costs only that parameter; the rest of the item is still built.
        if (found == _parameterTypes.end()) {
            Engine::Log::Error("Can't get parameter components for:{0}", ToString(parameter->Type()));
            continue;
        }
        for (const auto& info : found->second) {
            auto component = info.create(parameter, _context);
            // Storing a null would take the class's place in the map and keep out a later usable
            // component.
            if (!component) continue;
            // emplace leaves an existing entry alone, so an item with Amount parameters of 5 and
            // then 9 shows 5.
            if (!components.emplace(info.componentType, std::move(component)).second)
                Engine::Log::Error("[ItemEntityFactory] Item {0} has a second {1} parameter; the first is shown",
                                   itemProperty.Id, ToString(parameter->Type()));
        }
    }
    // Added outside the loop, so a record without parameters still gets it.
    components.emplace(typeid(VisualParameterComponent),
                       std::make_shared<VisualParameterComponent>(itemProperty.Id, _context));
    return ItemEntity(itemProperty.Id, Items::ItemType::Currency, std::move(components));
}

std::vector<ItemEntity> ItemEntityFactory::GetItemEntities(const std::vector<Items::ItemParameters>& items) const {
    std::vector<ItemEntity> entities;
    entities.reserve(items.size());
    for (const auto& item : items) entities.push_back(GetItemEntity(item));
    return entities;
}

}  // namespace Kestrum::Infrastructure::ItemEntities
