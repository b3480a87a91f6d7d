/*
 * Picks one of three pictures by item id: the coin, the gem, or an icon loaded from resources for
 * everything else.
 */
#include "lobby/shop/ShopItemPicture.h"

#include "application/toolkit/ResourceSprites.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "persistence/itementities/ItemEntity.h"
#include "persistence/itementities/VisualParameterComponent.h"
#include "persistence/items/ItemIds.h"

namespace Kestrum::ApplicationState::LobbyState::Shop {

using Infrastructure::Items::ItemIds;

void ShopItemPicture::UpdateView(const Infrastructure::ItemEntities::ItemEntity& item) {
    if (coin) coin->SetActive(item.Id == ItemIds::Coins);
    if (gem) gem->SetActive(item.Id == ItemIds::Gems);
    if (!icon) return;
    // Any id other than the two currencies counts as a model here.
    const bool model = item.Id != ItemIds::Coins && item.Id != ItemIds::Gems;
    icon->gameObject().SetActive(model);
    if (!model) return;
    const auto* visual = item.GetComponent<Infrastructure::ItemEntities::VisualParameterComponent>();
    // The path built from the id is used only when the item has no visual parameter. If no sprite
    // loads, the icon keeps the one it had.
    if (auto sprite =
            Toolkit::ResourceSprites::Load(visual ? visual->GetIcon() : "ItemsIcons/" + std::to_string(item.Id)))
        icon->SetSprite(std::move(sprite));
}

}  // namespace Kestrum::ApplicationState::LobbyState::Shop
