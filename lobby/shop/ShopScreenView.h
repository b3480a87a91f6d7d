#pragma once
// The shop screen: the active offers in their groups, one card per offer with what it gives and
// what it costs (an amount of an item, or rewarded videos), a countdown in the price's place while
// the offer is on cooldown. It can open scrolled to a group by that group's scroll name ("Coins",
// "Gems"). Every Show builds the cards afresh from the offers service.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/scene/Object.h"
#include "lobby/factory/LobbyTemplate.h"
#include "lobby/navigation/BaseScreenView.h"
#include "meta/offers/OfferModel.h"

namespace Kestrum::Engine {
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace Kestrum::Engine

namespace Kestrum::ApplicationState::LobbyState::Shop {

class ShopOfferGroupComponent;
class ShopOfferViewComponent;

class ShopScreenView final : public Navigation::BaseScreenView {
public:
    Engine::Ref<Engine::ScrollRect> _scrollViewContainer;
    Engine::Ref<Engine::RectTransform> _scrollViewContentContainer;
    /// The group and card templates by the names the store gives as their views.
    std::map<std::string, Factory::LobbyTemplate> viewTemplates;

    /// Builds the screen afresh and, when a group has the scroll name `scrollToObject`, scrolls to it.
    void Show(const std::string& scrollToObject) override;
    void Hide(const std::string& scrollToObject) override;
    /// Buys the shown offer `id` when it can be bought now (an item price the player can't pay
    /// does nothing).
    void Process(const std::string& id);

    bool IsShown() const { return _onShow; }
    /// The card of the shown offer `id`, or null.
    ShopOfferViewComponent* OfferView(const std::string& id) const;
    /// The group shown under `scrollTargetName`, or null.
    ShopOfferGroupComponent* GroupView(const std::string& scrollTargetName) const;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ClearViews();
    Engine::GameObject* CreateView(const std::string& view, Engine::Transform& parent) const;
    void ConstructOffer(ShopOfferViewComponent& view, const Meta::Offers::OfferModel& offer);
    /// Builds the card of a shown offer again (its cooldown, its videos left).
    void Reconstruct(const std::string& offerId);
    Engine::Routine ScrollTo(Engine::Ref<ShopOfferGroupComponent> group);

    std::map<std::string, Engine::Ref<ShopOfferGroupComponent>> _offerGroupsByScrollName;
    std::map<std::string, Meta::Offers::OfferModel> _actualOffersById;
    std::map<std::string, Engine::Ref<ShopOfferViewComponent>> _linkingById;
    std::vector<Engine::Ref<Engine::GameObject>> _groupViews;
    Engine::RoutineHandle _scrolling;
    bool _onShow = false;
    Engine::SubscriptionId _purchaseSubscription = 0;
    Engine::SubscriptionId _stateSubscription = 0;
    Engine::SubscriptionId _activeSubscription = 0;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Shop
