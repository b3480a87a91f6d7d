#pragma once
// Tints its image with the rarity colour of the item's visual parameters (white without them).
#include "application/itemviews/BaseItemEntityViewComponent.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class Graphic;
}

namespace Kestrum::Infrastructure::ItemViews {

class RarityColorVisualParameterEntityViewComponent final : public BaseItemEntityViewComponent {
public:
    RarityColorVisualParameterEntityViewComponent() = default;
    RarityColorVisualParameterEntityViewComponent(const RarityColorVisualParameterEntityViewComponent& other) = default;

    Engine::Ref<Engine::Graphic> _image;

    void UpdateView(const ItemEntities::ItemEntity& item) override;
    void VisitReferences(Engine::ReferenceVisitor& references) override { references(_image); }
};

}  // namespace Kestrum::Infrastructure::ItemViews
