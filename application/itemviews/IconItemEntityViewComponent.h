/*
 * Binds one image to the item view: UpdateView draws through the reference, and VisitReferences
 * reports it to the engine's visitor.
 */
#pragma once
// Shows the item's icon ("ItemsIcons/<id>").
#include "application/itemviews/BaseItemEntityViewComponent.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class Image;
}

namespace Kestrum::Infrastructure::ItemViews {

class IconItemEntityViewComponent final : public BaseItemEntityViewComponent {
public:
    IconItemEntityViewComponent() = default;
    IconItemEntityViewComponent(const IconItemEntityViewComponent& other) = default;

    Engine::Ref<Engine::Image> _image;

    void UpdateView(const ItemEntities::ItemEntity& item) override;
    // A further Ref member would have to be passed here too, or the visitor would not see it.
    void VisitReferences(Engine::ReferenceVisitor& references) override { references(_image); }
};

}  // namespace Kestrum::Infrastructure::ItemViews
