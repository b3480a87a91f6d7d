/*
 * Builds the shop's groups and cards from the offers service and keeps single cards current
 * afterwards. Show clears the old views, makes one object per group and one card per offer, and
 * files each card and its offer under the offer's id. Reconstruct and Process look an id up in
 * those maps, so an event or a click for an offer that has no card changes nothing. The events
 * subscribed in Awake either refresh one card or, when a shown offer's active state changes, run
 * Show again.
 */
#include "lobby/shop/ShopScreenView.h"

#include "application/links/Links.h"
#include "application/services/ServicesProvider.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "lobby/shop/ShopOfferGroupComponent.h"
#include "lobby/shop/ShopOfferViewComponent.h"
#include "meta/offers/IOffersService.h"
#include "meta/purchases/AdvertisementPrice.h"
#include "meta/purchases/IAdvertisementPriceService.h"
#include "meta/purchases/IPurchasesService.h"
#include "meta/purchases/ItemPrice.h"
#include "persistence/itementities/IItemEntityFactory.h"

namespace Kestrum::ApplicationState::LobbyState::Shop {

using Infrastructure::Links::FindLink;
using Infrastructure::Services::ServicesProvider;
using Meta::Offers::IOffersService;
using Meta::Offers::OfferModel;

// The handlers capture a Ref and test it before touching the screen. They look services up again
// when an event arrives instead of keeping the pointers found here.
void ShopScreenView::Awake() {
    Engine::Ref<ShopScreenView> self(this);
    if (auto* purchases = FindLink<Meta::Purchases::IPurchasesService>())
        _purchaseSubscription = purchases->PurchaseSuccessEvent().Subscribe([self](bool, const std::string& id) {
            // Purchases whose id the offers service doesn't know are left out here; the others
            // refresh their card if it has one.
            auto* offers = FindLink<IOffersService>();
            if (self && offers && offers->GetById(id)) self->Reconstruct(id);
        });
    if (auto* offers = FindLink<IOffersService>()) {
        _stateSubscription = offers->OfferStateChangedEvent().Subscribe([self](std::string id, const OfferModel&) {
            if (self) self->Reconstruct(id);
        });
        // A shown offer whose conditions changed: the groups are laid out again. One that became
        // active while not shown appears at the next Show.
        _activeSubscription = offers->OfferActiveChangedEvent().Subscribe([self](std::string id, const OfferModel&) {
            // Show runs while _onShow is still true, so the rebuild keeps the scroll position.
            if (self && self->_onShow && self->_actualOffersById.contains(id)) self->Show("");
        });
    }
}

// The services are looked up again because either may be absent by now. An id of 0 stands for
// "never subscribed" and is skipped.
void ShopScreenView::OnDestroy() {
    if (auto* purchases = FindLink<Meta::Purchases::IPurchasesService>(); purchases && _purchaseSubscription)
        purchases->PurchaseSuccessEvent().Unsubscribe(_purchaseSubscription);
    if (auto* offers = FindLink<IOffersService>()) {
        if (_stateSubscription) offers->OfferStateChangedEvent().Unsubscribe(_stateSubscription);
        if (_activeSubscription) offers->OfferActiveChangedEvent().Unsubscribe(_activeSubscription);
    }
    _purchaseSubscription = _stateSubscription = _activeSubscription = 0;
}

void ShopScreenView::Show(const std::string& scrollToObject) {
    gameObject().SetActive(true);
    // Opened, the list starts at its top; rebuilt while open, it stays where the player left it.
    if (!_onShow && _scrollViewContentContainer) {
        _scrollViewContentContainer->SetAnchoredPosition({0.0f, 0.0f});
        if (_scrollViewContainer) _scrollViewContainer->StopMovement();
    }
    // The old views go before the services are checked, so after the early return below the maps
    // are empty and no outdated card remains.
    ClearViews();
    auto* offers = FindLink<IOffersService>();
    if (!offers || !_scrollViewContentContainer) {
        Engine::Log::Error("[ShopScreenView] There is no offers service or no scroll content: the shop stays empty");
        _onShow = true;
        return;
    }
    Engine::Transform& content = _scrollViewContentContainer->transform();
    for (const auto& group : offers->GetActualOffers()) {
        Engine::GameObject* groupObject = CreateView(group.View, content);
        auto* groupView = groupObject ? groupObject->GetComponent<ShopOfferGroupComponent>() : nullptr;
        // This covers both an unknown template name and a template without the group component. In
        // the second case an object already exists and has to be destroyed, or it would stay in
        // the list.
        if (!groupView) {
            Engine::Log::Error("[ShopScreenView] There is no group template {0}", group.View);
            if (groupObject) Engine::Destroy(groupObject);
            continue;
        }
        // Only groups are recorded for ClearViews; the cards are created under the group's content
        // parent or the group itself.
        _groupViews.emplace_back(groupObject);
        if (!groupView->_scrollTargetName.empty())
            _offerGroupsByScrollName[groupView->_scrollTargetName] = Engine::Ref<ShopOfferGroupComponent>(groupView);
        Engine::Transform& parent =
            groupView->_contentParent ? groupView->_contentParent->transform() : groupObject->transform();
        for (const auto& offer : group.Offers) {
            Engine::GameObject* card = CreateView(offer.View, parent);
            auto* offerView = card ? card->GetComponent<ShopOfferViewComponent>() : nullptr;
            if (!offerView) {
                Engine::Log::Error("[ShopScreenView] There is no card template {0} for offer {1}", offer.View,
                                   offer.Id);
                if (card) Engine::Destroy(card);
                continue;
            }
            ConstructOffer(*offerView, offer);
            // The offer is stored as it is now, and Reconstruct and Process work from this stored
            // copy until the next Show. The maps hold one entry per id.
            _actualOffersById[offer.Id] = offer;
            _linkingById[offer.Id] = Engine::Ref<ShopOfferViewComponent>(offerView);
        }
    }
    _onShow = true;
    // A name that no group registered leaves the list where it is.
    auto target = _offerGroupsByScrollName.find(scrollToObject);
    if (target != _offerGroupsByScrollName.end() && _scrollViewContainer)
        _scrolling = StartRoutine(ScrollTo(target->second));
}

// The cards and maps are kept, so events still refresh cards while the screen is hidden; the next
// Show replaces them. Clearing _onShow is what makes that Show start at the top.
void ShopScreenView::Hide(const std::string&) {
    _onShow = false;
    gameObject().SetActive(false);
}

// A scroll still waiting for its frames is stopped first, since its target group is about to be
// destroyed.
void ShopScreenView::ClearViews() {
    if (_scrolling.IsValid()) StopRoutine(_scrolling);
    _scrolling = {};
    // Destroying waits for the end of the frame; hidden at once, the old views leave the layout now.
    for (auto& group : _groupViews)
        if (group) {
            group->SetActive(false);
            Engine::Destroy(group.Get());
        }
    _groupViews.clear();
    _offerGroupsByScrollName.clear();
    _actualOffersById.clear();
    _linkingById.clear();
}

Engine::GameObject* ShopScreenView::CreateView(const std::string& view, Engine::Transform& parent) const {
    auto found = viewTemplates.find(view);
    return found != viewTemplates.end() && found->second ? found->second(&parent) : nullptr;
}

// Fills a card both when it is new and when it is refreshed. Items, cooldown and videos left are
// asked of the services each time, while the price comes from the given offer. A price of neither
// type, or none, leaves the card's cost untouched.
void ShopScreenView::ConstructOffer(ShopOfferViewComponent& view, const OfferModel& offer) {
    auto* entities = FindLink<Infrastructure::ItemEntities::IItemEntityFactory>();
    auto* offers = FindLink<IOffersService>();
    view.UpdateView(
        *this, offer.Id,
        entities ? entities->GetItemEntities(offer.Items) : std::vector<Infrastructure::ItemEntities::ItemEntity>{});
    view.SetTimeLeft(offers ? offers->GetAvailableTime(offer.Id) : std::nullopt);
    if (auto itemPrice = std::dynamic_pointer_cast<const Meta::Purchases::ItemPrice>(offer.Price)) {
        if (entities) view.UpdateCost(entities->GetItemEntity(itemPrice->ItemCost));
    } else if (auto videoPrice = std::dynamic_pointer_cast<const Meta::Purchases::AdvertisementPrice>(offer.Price)) {
        auto* prices = FindLink<Meta::Purchases::IAdvertisementPriceService>();
        // Without the price service the full number is shown: a ViewsPrice of 3 reads as 3 videos
        // left.
        view.UpdateCost(prices ? prices->GetViewsLeft(offer.Id, *videoPrice) : videoPrice->ViewsPrice);
    }
}

void ShopScreenView::Reconstruct(const std::string& offerId) {
    auto offer = _actualOffersById.find(offerId);
    auto view = _linkingById.find(offerId);
    if (offer == _actualOffersById.end() || view == _linkingById.end() || !view->second) return;
    ConstructOffer(*view->second, offer->second);
}

void ShopScreenView::Process(const std::string& id) {
    auto offer = _actualOffersById.find(id);
    auto* offers = ServicesProvider::RequireService<IOffersService>("ShopScreenView");
    auto* purchases = ServicesProvider::RequireService<Meta::Purchases::IPurchasesService>("ShopScreenView");
    // Availability is asked at the moment of the press, so the card's countdown plays no part in
    // the decision.
    if (offer == _actualOffersById.end() || !offers || !purchases || !offers->IsOfferAvailable(id)) return;
    // Copied: the purchase may rebuild the screen, and with it the shown offers.
    const OfferModel bought = offer->second;
    purchases->Process(bought.Price, bought.Items, bought.Id);
}

Engine::Routine ShopScreenView::ScrollTo(Engine::Ref<ShopOfferGroupComponent> group) {
    // New cards get their places only when the layout runs, so positions are read after a frame, a
    // forced canvas update and one more frame. The group is checked again afterwards because it
    // may be gone by then.
    co_await Engine::NextFrame();
    Engine::Canvas::ForceUpdateCanvases();
    co_await Engine::NextFrame();
    if (!group || !_scrollViewContainer || !_scrollViewContentContainer) co_return;
    Engine::Transform& view = _scrollViewContainer->transform();
    const float contentY = view.InverseTransformPoint(_scrollViewContentContainer->transform().position()).y;
    const float groupY = view.InverseTransformPoint(group->transform().position()).y;
    _scrollViewContainer->StopMovement();
    // Both heights are measured in the scroll view's space, so their difference doesn't depend on
    // how far the list is scrolled. With the content at 400 and the group at -200, the content is
    // set to 600, which lifts the group by its distance below the content's origin.
    _scrollViewContentContainer->SetAnchoredPosition({0.0f, contentY - groupY});
}

// Position 0 is the end of the list; anything below it, such as -0.1, is put back to 0 each frame.
// This also limits a ScrollTo whose target lies too near the end.
void ShopScreenView::LateUpdate() {
    if (_scrollViewContainer && _scrollViewContainer->verticalNormalizedPosition() < 0.0f)
        _scrollViewContainer->SetVerticalNormalizedPosition(0.0f);
}

ShopOfferViewComponent* ShopScreenView::OfferView(const std::string& id) const {
    auto found = _linkingById.find(id);
    return found == _linkingById.end() ? nullptr : found->second.Get();
}

ShopOfferGroupComponent* ShopScreenView::GroupView(const std::string& scrollTargetName) const {
    auto found = _offerGroupsByScrollName.find(scrollTargetName);
    return found == _offerGroupsByScrollName.end() ? nullptr : found->second.Get();
}

}  // namespace Kestrum::ApplicationState::LobbyState::Shop
