/*
 * Runs one offer card: it shows the offer's items with a price or a countdown, passes clicks on
 * the buy button to the shop screen, and can return to the lobby after a purchase. UpdateView
 * stores the screen and the offer id that Process and OnPurchaseSuccess rely on. Start makes the
 * two subscriptions and OnDestroy takes them back.
 */
#include "lobby/shop/ShopOfferViewComponent.h"

#include "application/itemviews/ItemEntityViewComponent.h"
#include "application/links/Links.h"
#include "application/toolkit/TimeLeftComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lobby/mediator/LobbyMediator.h"
#include "lobby/shop/CostViewComponent.h"
#include "lobby/shop/ShopScreenView.h"
#include "meta/purchases/IPurchasesService.h"
#include "persistence/itementities/ItemEntity.h"

namespace Kestrum::ApplicationState::LobbyState::Shop {

using Infrastructure::Links::FindLink;

void ShopOfferViewComponent::UpdateView(ShopScreenView& screen, const std::string& id,
                                        const std::vector<Infrastructure::ItemEntities::ItemEntity>& items) {
    _screen = Engine::Ref<ShopScreenView>(&screen);
    _id = id;
    if (_itemViewComponent && !items.empty()) _itemViewComponent->UpdateView(items.front());
    for (std::size_t slot = 0; slot < _moreItemViews.size(); ++slot) {
        auto& view = _moreItemViews[slot];
        if (!view) continue;
        // The first item has its own view, so extra view 0 shows item 1. With three items and
        // three extra views, the first two show items 1 and 2 and the last is hidden.
        const bool shown = slot + 1 < items.size();
        view->gameObject().SetActive(shown);
        if (shown) view->UpdateView(items[slot + 1]);
    }
}

void ShopOfferViewComponent::SetTimeLeft(const std::optional<Infrastructure::Values::DateTime>& endTime) {
    // The price and the countdown exclude each other: an end time hides the price, and no end time
    // brings it back.
    if (_costViewComponent) _costViewComponent->gameObject().SetActive(!endTime);
    if (!timeLeftComponent) return;
    timeLeftComponent->gameObject().SetActive(endTime.has_value());
    if (endTime) {
        // A tick is 100 ns, so ten make a microsecond. One second after the Unix epoch is
        // 10,000,000 ticks past it and gives 1,000,000.
        const std::int64_t microseconds = (endTime->Ticks - Infrastructure::Values::DateTime::UnixEpochTicks) / 10;
        timeLeftComponent->SetEndDate(Infrastructure::Time::UtcDateTime(std::chrono::microseconds(microseconds)));
    }
}

void ShopOfferViewComponent::UpdateCost(std::int32_t viewsLeft) {
    if (_costViewComponent) _costViewComponent->ShowViewsLeft(viewsLeft);
}

void ShopOfferViewComponent::UpdateCost(const Infrastructure::ItemEntities::ItemEntity& itemCost) {
    if (_costViewComponent) _costViewComponent->ShowItemCost(itemCost);
}

void ShopOfferViewComponent::Process() {
    if (_screen) _screen->Process(_id);
}

void ShopOfferViewComponent::Start() {
    // The handlers hold a reference they can test, not a bare this, so a late event finds the card
    // gone and does nothing.
    Engine::Ref<ShopOfferViewComponent> self(this);
    if (_buyButton)
        _clickSubscription = _buyButton->onClick.Subscribe([self] {
            if (self) self->Process();
        });
    if (auto* purchases = FindLink<Meta::Purchases::IPurchasesService>())
        _purchaseSubscription =
            purchases->PurchaseSuccessEvent().Subscribe([self](bool finalized, const std::string& offerId) {
                if (self) self->OnPurchaseSuccess(finalized, offerId);
            });
}

void ShopOfferViewComponent::OnDestroy() {
    if (_buyButton && _clickSubscription) _buyButton->onClick.Unsubscribe(_clickSubscription);
    // The service is looked up again, as it may no longer be there when the card is destroyed. A
    // subscription of 0 means none was made.
    if (auto* purchases = FindLink<Meta::Purchases::IPurchasesService>(); purchases && _purchaseSubscription)
        purchases->PurchaseSuccessEvent().Unsubscribe(_purchaseSubscription);
    _clickSubscription = _purchaseSubscription = 0;
}

void ShopOfferViewComponent::OnPurchaseSuccess(bool finalized, const std::string& offerId) {
    // The event reaches every card for any offer, so each one reacts only to its own id, and only
    // once the purchase is finalized.
    if (!finalized || offerId != _id || !_mainScreenOnPurchase) return;
    auto* mediator = Mediator::LobbyMediator::Instance();
    if (mediator && mediator->LobbyNavigationController())
        mediator->LobbyNavigationController()->SelectScreen(Navigation::LobbyScreenType::Lobby, "");
}

}  // namespace Kestrum::ApplicationState::LobbyState::Shop
