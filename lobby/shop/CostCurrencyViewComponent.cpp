/*
 * Fills in a price from an item entity: the picture takes the entity itself, the label its amount
 * parameter.
 */
#include "lobby/shop/CostCurrencyViewComponent.h"

#include <string>

#include "engine/ui/Text.h"
#include "lobby/shop/ShopItemPicture.h"
#include "persistence/itementities/AmountParameterComponent.h"
#include "persistence/itementities/ItemEntity.h"

namespace Kestrum::ApplicationState::LobbyState::Shop {

void CostCurrencyViewComponent::Show(const Infrastructure::ItemEntities::ItemEntity& cost) {
    if (_itemCurrencyImage) _itemCurrencyImage->UpdateView(cost);
    const auto* amount = cost.GetComponent<Infrastructure::ItemEntities::AmountParameterComponent>();
    // A cost without an amount parameter reads as 0; the picture and the label are each optional.
    if (_label) _label->SetText(std::to_string(amount ? amount->Get() : 0));
}

}  // namespace Kestrum::ApplicationState::LobbyState::Shop
