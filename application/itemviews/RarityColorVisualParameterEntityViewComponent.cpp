/*
 * Colours the image from the visual component, not from a separate rarity component. Without it
 * the colour becomes four ones, which replaces the tint of the item shown before.
 */
#include "application/itemviews/RarityColorVisualParameterEntityViewComponent.h"

#include "engine/ui/Graphic.h"
#include "persistence/itementities/ItemEntity.h"
#include "persistence/itementities/VisualParameterComponent.h"

namespace Kestrum::Infrastructure::ItemViews {

void RarityColorVisualParameterEntityViewComponent::UpdateView(const ItemEntities::ItemEntity& item) {
    if (!_image) return;
    const auto* visual = item.GetComponent<ItemEntities::VisualParameterComponent>();
    _image->SetColor(visual ? visual->GetRarityColor() : glm::vec4(1.0f));
}

}  // namespace Kestrum::Infrastructure::ItemViews
