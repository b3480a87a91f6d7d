/*
 * Switches a price between an item cost and a marker with a count of views. Each method also hides
 * what the other one shows, so they can be called in turn on the same card.
 */
#include "lobby/shop/CostViewComponent.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "lobby/shop/CostCurrencyViewComponent.h"

namespace Kestrum::ApplicationState::LobbyState::Shop {

void CostViewComponent::ShowItemCost(const Infrastructure::ItemEntities::ItemEntity& cost) {
    if (_freeMarker) _freeMarker->SetActive(false);
    if (_viewsLeftBadge) _viewsLeftBadge->SetActive(false);
    if (_costCurrencyViewComponent) {
        _costCurrencyViewComponent->gameObject().SetActive(true);
        _costCurrencyViewComponent->Show(cost);
    }
}

void CostViewComponent::ShowViewsLeft(std::int32_t viewsLeft) {
    if (_freeMarker) _freeMarker->SetActive(true);
    if (_costCurrencyViewComponent) _costCurrencyViewComponent->gameObject().SetActive(false);
    if (_viewsLeftLabel) _viewsLeftLabel->SetText(std::to_string(viewsLeft));
    // With 3 views left the badge shows 3; with 1 it is hidden and the marker stands alone.
    if (_viewsLeftBadge) _viewsLeftBadge->SetActive(viewsLeft > 1);
}

}  // namespace Kestrum::ApplicationState::LobbyState::Shop
