/*
 * Resolves the entity's icon to a sprite and puts it on the image. A missing image, visual
 * component or sprite ends the update with the picture unchanged; it is not cleared, so a reused
 * view keeps its former icon.
 */
#include "application/itemviews/IconItemEntityViewComponent.h"

#include "application/toolkit/ResourceSprites.h"
#include "engine/ui/Image.h"
#include "persistence/itementities/ItemEntity.h"
#include "persistence/itementities/VisualParameterComponent.h"

namespace Kestrum::Infrastructure::ItemViews {

void IconItemEntityViewComponent::UpdateView(const ItemEntities::ItemEntity& item) {
    const auto* visual = item.GetComponent<ItemEntities::VisualParameterComponent>();
    if (!_image || !visual) return;
    if (auto sprite = Toolkit::ResourceSprites::Load(visual->GetIcon())) _image->SetSprite(std::move(sprite));
}

}  // namespace Kestrum::Infrastructure::ItemViews
