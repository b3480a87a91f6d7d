/*
 * Colours the image from the entity's rarity component. The colour is set on each update, so a
 * view reused for an item without rarity loses the former tint.
 */
#include "application/itemviews/RarityColorItemEntityViewComponent.h"

#include "engine/ui/Graphic.h"
#include "persistence/itementities/ItemEntity.h"
#include "persistence/itementities/RarityParameterComponent.h"

namespace Kestrum::Infrastructure::ItemViews {

void RarityColorItemEntityViewComponent::UpdateView(const ItemEntities::ItemEntity& item) {
    if (!_image) return;
    const auto* rarity = item.GetComponent<ItemEntities::RarityParameterComponent>();
    _image->SetColor(rarity ? rarity->GetColor() : glm::vec4(1.0f));
}

}  // namespace Kestrum::Infrastructure::ItemViews
