#include "application/itemviews/ItemEntityViewComponent.h"

#include "engine/scene/GameObject.h"

namespace Kestrum::Infrastructure::ItemViews {

void ItemEntityViewComponent::UpdateView(const ItemEntities::ItemEntity& item) {
    for (const auto& view : _itemEntityViewComponents)
        if (view) view->UpdateView(item);
}

void ItemEntityViewComponent::OnCloned(const Engine::CloneMap& map) {
    for (auto& view : _itemEntityViewComponents) view = map.Map(view);
}

}  // namespace Kestrum::Infrastructure::ItemViews
