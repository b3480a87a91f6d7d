/*
 * Forwards one entity to the listed parts in list order, passing over empty slots, so an unset
 * reference does not stop the parts after it.
 */
#include "application/itemviews/ItemEntityViewComponent.h"

#include "engine/scene/GameObject.h"

namespace Kestrum::Infrastructure::ItemViews {

void ItemEntityViewComponent::UpdateView(const ItemEntities::ItemEntity& item) {
    for (const auto& view : _itemEntityViewComponents)
        if (view) view->UpdateView(item);
}

void ItemEntityViewComponent::VisitReferences(Engine::ReferenceVisitor& references) {
    references(_itemEntityViewComponents);
}

}  // namespace Kestrum::Infrastructure::ItemViews
