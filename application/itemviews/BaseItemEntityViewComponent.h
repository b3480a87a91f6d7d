#pragma once
// One part of an item's view (its amount, icon, name or rarity), updated from an item entity.
#include "engine/scene/Component.h"

namespace Kestrum::Infrastructure::ItemEntities {
class ItemEntity;
}

namespace Kestrum::Infrastructure::ItemViews {

class BaseItemEntityViewComponent : public Engine::Component {
public:
    BaseItemEntityViewComponent() = default;
    BaseItemEntityViewComponent(const BaseItemEntityViewComponent& other) = default;

    virtual void UpdateView(const ItemEntities::ItemEntity& item) = 0;
};

}  // namespace Kestrum::Infrastructure::ItemViews
