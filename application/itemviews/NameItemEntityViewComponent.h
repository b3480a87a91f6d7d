#pragma once
// Localizes its label with the item's name key (the empty key when the item has none).
#include "application/itemviews/BaseItemEntityViewComponent.h"
#include "engine/scene/Object.h"

namespace Kestrum::Infrastructure::Localization {
class LocalizeText;
}

namespace Kestrum::Infrastructure::ItemViews {

class NameItemEntityViewComponent final : public BaseItemEntityViewComponent {
public:
    NameItemEntityViewComponent() = default;
    NameItemEntityViewComponent(const NameItemEntityViewComponent& other) = default;

    Engine::Ref<Localization::LocalizeText> _localizeText;

    void UpdateView(const ItemEntities::ItemEntity& item) override;
    void VisitReferences(Engine::ReferenceVisitor& references) override { references(_localizeText); }
};

}  // namespace Kestrum::Infrastructure::ItemViews
