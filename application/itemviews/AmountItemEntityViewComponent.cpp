/*
 * Picks the number to show from the entity and then takes one of two routes to the label, a direct
 * write or the animator. The animator needs both the switch and its reference, so a missing
 * reference falls back to the direct write.
 */
#include "application/itemviews/AmountItemEntityViewComponent.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "persistence/itementities/AmountParameterComponent.h"
#include "persistence/itementities/ItemEntity.h"

namespace Kestrum::Infrastructure::ItemViews {

void AmountItemEntityViewComponent::UpdateView(const ItemEntities::ItemEntity& item) {
    if (!_text) return;
    const auto* amount = item.GetComponent<ItemEntities::AmountParameterComponent>();
    // An entity without the amount component shows 0, so the label does not keep an earlier item's
    // number.
    const int value = amount ? amount->Get() : 0;
    if (_animate && _animateAmountChange)
        _animateAmountChange->Animate(value, *_text);
    else
        _text->SetText(std::to_string(value));
}

void AmountItemEntityViewComponent::VisitReferences(Engine::ReferenceVisitor& references) {
    references(_text, _animateAmountChange);
}

}  // namespace Kestrum::Infrastructure::ItemViews
