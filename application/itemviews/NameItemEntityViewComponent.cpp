/*
 * Turns the entity's optional name key into a call on the localizer. Localize is called even when
 * the visual component or its key is missing, so both cases take the same path.
 */
#include "application/itemviews/NameItemEntityViewComponent.h"

#include "application/localization/LocalizeText.h"
#include "persistence/itementities/ItemEntity.h"
#include "persistence/itementities/VisualParameterComponent.h"

namespace Kestrum::Infrastructure::ItemViews {

void NameItemEntityViewComponent::UpdateView(const ItemEntities::ItemEntity& item) {
    if (!_localizeText) return;
    const auto* visual = item.GetComponent<ItemEntities::VisualParameterComponent>();
    _localizeText->Localize(visual ? visual->GetNameLKey().value_or("") : "");
}

}  // namespace Kestrum::Infrastructure::ItemViews
