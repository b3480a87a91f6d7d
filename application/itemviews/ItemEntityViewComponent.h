#pragma once
// An item's view: hands the entity to each of its parts in order.
#include <vector>

#include "application/itemviews/BaseItemEntityViewComponent.h"
#include "engine/scene/Object.h"

namespace Kestrum::Infrastructure::ItemViews {

class ItemEntityViewComponent final : public Engine::Component {
public:
    ItemEntityViewComponent() = default;
    ItemEntityViewComponent(const ItemEntityViewComponent& other) = default;

    std::vector<Engine::Ref<BaseItemEntityViewComponent>> _itemEntityViewComponents;

    void UpdateView(const ItemEntities::ItemEntity& item);
    void VisitReferences(Engine::ReferenceVisitor& references) override;
};

}  // namespace Kestrum::Infrastructure::ItemViews
