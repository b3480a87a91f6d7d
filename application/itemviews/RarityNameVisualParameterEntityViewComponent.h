/*
 * Holds the localizer that the rarity name is shown through. As a BaseItemEntityViewComponent it
 * can be listed in an ItemEntityViewComponent, which passes it the entity on each update.
 */
#pragma once
// Localizes its label with the name of the item's rarity ("ui_rarity_epic").
#include "application/itemviews/BaseItemEntityViewComponent.h"
#include "engine/scene/Object.h"

namespace Kestrum::Infrastructure::Localization {
class LocalizeText;
}

namespace Kestrum::Infrastructure::ItemViews {

class RarityNameVisualParameterEntityViewComponent final : public BaseItemEntityViewComponent {
public:
    RarityNameVisualParameterEntityViewComponent() = default;
    RarityNameVisualParameterEntityViewComponent(const RarityNameVisualParameterEntityViewComponent& other) = default;

    Engine::Ref<Localization::LocalizeText> _localizeText;

    void UpdateView(const ItemEntities::ItemEntity& item) override;
    // The localizer is the sole reference this part declares, so it is all the visitor receives.
    void VisitReferences(Engine::ReferenceVisitor& references) override { references(_localizeText); }
};

}  // namespace Kestrum::Infrastructure::ItemViews
