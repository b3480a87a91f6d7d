#pragma once
// Tints its image with the colour of the item's rarity parameter (white without one).
#include "application/itemviews/BaseItemEntityViewComponent.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class Graphic;
}

namespace Kestrum::Infrastructure::ItemViews {

class RarityColorItemEntityViewComponent final : public BaseItemEntityViewComponent {
public:
    RarityColorItemEntityViewComponent() = default;
    RarityColorItemEntityViewComponent(const RarityColorItemEntityViewComponent& other) = default;

    Engine::Ref<Engine::Graphic> _image;

    void UpdateView(const ItemEntities::ItemEntity& item) override;
    void VisitReferences(Engine::ReferenceVisitor& references) override { references(_image); }
};

}  // namespace Kestrum::Infrastructure::ItemViews
