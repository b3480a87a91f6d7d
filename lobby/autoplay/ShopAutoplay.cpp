/*
 * Buys a gem pack with coins by working the shop's real buttons. AffordableGemPack picks the offer
 * from the offers service and the coins held; BuyGemPackWhenAffordable opens the shop, taps that
 * offer's buy button, judges the result by the gems held and goes home. Each wait for the screen
 * or the gems is limited to 30 frames, so a step that does not happen cannot block the lobby
 * autoplay. The static flag stops further visits after a success.
 */
#include "lobby/autoplay/ShopAutoplay.h"

#include <limits>

#include "application/links/Links.h"
#include "engine/core/Log.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/autoplay/Autoplay.h"
#include "game/tutorial/TutorialGating.h"
#include "lobby/mediator/LobbyMediator.h"
#include "lobby/shop/ShopOfferViewComponent.h"
#include "lobby/shop/ShopScreenView.h"
#include "meta/offers/IOffersService.h"
#include "meta/purchases/ItemPrice.h"
#include "persistence/items/AmountParameter.h"
#include "persistence/items/IItemsManager.h"
#include "persistence/items/ItemIds.h"

namespace Kestrum::ApplicationState::LobbyState::Autoplay {

using Engine::NextFrame;
using GameAutoplay = GameState::Autoplay::Autoplay;
using Infrastructure::Items::AmountParameter;
using Infrastructure::Items::ItemIds;
using Infrastructure::Items::ItemParameters;
using Infrastructure::Items::ItemParameterType;
using Infrastructure::Links::FindLink;

namespace {

// An item without an amount counts as zero.
std::int32_t AmountOf(const ItemParameters& item) {
    auto amount = item.Get<AmountParameter>(ItemParameterType::Amount);
    return amount ? amount->Count() : 0;
}

// A missing items manager or an unknown item also reads as zero, so callers need no check of their
// own.
std::int32_t Held(std::int32_t itemId) {
    auto* items = FindLink<Infrastructure::Items::IItemsManager>();
    ItemParameters item;
    return items && items->TryGetItemModel(itemId, item) ? AmountOf(item) : 0;
}

Navigation::ILobbyNavigationController* LobbyNavigation() {
    auto* mediator = Mediator::LobbyMediator::Instance();
    return mediator && mediator->IsInit() ? mediator->LobbyNavigationController() : nullptr;
}

/// The button on the object named `name` when it can be pressed now.
Engine::Button* PressableButton(const std::string& name) {
    auto* world = Engine::World::Instance();
    Engine::GameObject* object = world ? world->Find(name) : nullptr;
    // The button may sit on the named object or anywhere below it.
    auto* button = object ? object->GetComponentInChildren<Engine::Button>() : nullptr;
    return button && button->gameObject().activeInHierarchy() && button->IsInteractable() ? button : nullptr;
}

void Press(const Engine::Button& button) {
    Engine::InputInjector::Tap(Engine::RectTransform::Of(button.gameObject()).WorldRect().center());
}

}  // namespace

// Keeps the lowest price seen so far: with 500 coins and packs at 300, 200 and 800, the 300 is
// taken first, then replaced by the 200, and the 800 is passed over. At equal prices the offer
// listed first stays.
std::string ShopAutoplay::AffordableGemPack() {
    auto* offers = FindLink<Meta::Offers::IOffersService>();
    if (!offers) return "";
    const std::int32_t coins = Held(ItemIds::Coins);
    std::string cheapest;
    std::int32_t cheapestPrice = std::numeric_limits<std::int32_t>::max();
    for (const auto& group : offers->GetActualOffers())
        for (const auto& offer : group.Offers) {
            auto price = std::dynamic_pointer_cast<const Meta::Purchases::ItemPrice>(offer.Price);
            // Skips prices that are not paid in coins. Empty offers must go here too, because the
            // check below would count a list without items as gems only.
            if (!price || price->ItemCost.Id != ItemIds::Coins || offer.Items.empty()) continue;
            bool gemsOnly = true;
            for (const auto& item : offer.Items) gemsOnly = gemsOnly && item.Id == ItemIds::Gems;
            const std::int32_t cost = AmountOf(price->ItemCost);
            // Availability is asked last, only for a pack that already beats the best one.
            if (gemsOnly && cost <= coins && cost < cheapestPrice && offers->IsOfferAvailable(offer.Id)) {
                cheapest = offer.Id;
                cheapestPrice = cost;
            }
        }
    return cheapest;
}

// Returning early leaves the flag unset, so a later call in the same run can try again.
Engine::Routine ShopAutoplay::BuyGemPackWhenAffordable() {
    if (_bought) co_return;
    const std::string pack = AffordableGemPack();
    Engine::Button* gemsPill = PressableButton("Gems");
    auto* navigation = LobbyNavigation();
    // Before the lobby tutorial is done the shop does not open.
    if (!gemsPill || !navigation || !Features::Tutorial::TutorialGating::LobbyControlsEnabled()) co_return;
    // Tested after the controls, so the log line appears only when the shop could have been
    // opened.
    if (pack.empty()) {
        Engine::Log::Info("[Autoplay] No gem pack in the shop is affordable with {0} coins", Held(ItemIds::Coins));
        co_return;
    }

    GameAutoplay::ReportStatus("opening the shop at the gems");
    Engine::Log::Info("[Autoplay] Opening the shop at the gems to buy gem pack {0}", pack);
    Press(*gemsPill);
    auto* shop = static_cast<Shop::ShopScreenView*>(nullptr);
    // The cast stays null while the old screen is still current, so the loop ends on the shop's
    // arrival or after 30 frames.
    for (int frame = 0; frame < 30 && !shop; ++frame) {
        co_await NextFrame();
        shop = dynamic_cast<Shop::ShopScreenView*>(navigation->CurrentScreen());
    }
    if (!shop) {
        Engine::Log::Warning("[Autoplay] The shop did not open");
        co_return;
    }
    // The list scrolls to the gems two frames after it shows; a moment to look at it.
    co_await Engine::WaitForSeconds(0.75f);

    // The count before the purchase is the measure of success; the tap itself tells nothing.
    const std::int32_t gems = Held(ItemIds::Gems);
    auto* card = shop->OfferView(pack);
    if (card && card->_buyButton) {
        GameAutoplay::ReportStatus("buying a gem pack in the shop");
        Press(*card->_buyButton);
        // Ends as soon as the gem count changes, or after 30 frames without a change.
        for (int frame = 0; frame < 30 && Held(ItemIds::Gems) == gems; ++frame) co_await NextFrame();
    }
    // Set only when the gems grew, so a failed purchase does not use up the run's visit.
    _bought = Held(ItemIds::Gems) > gems;
    if (_bought)
        Engine::Log::Info("[Autoplay] Bought gem pack {0} in the shop: {1} gems now", pack, Held(ItemIds::Gems));
    else
        Engine::Log::Warning("[Autoplay] Gem pack {0} could not be bought", pack);
    co_await Engine::WaitForSeconds(0.75f);

    GameAutoplay::ReportStatus("going back from the shop");
    // Without a pressable home button nothing is tapped, and the wait below still ends after 30
    // frames. The shop pointer is only compared there, not used.
    if (Engine::Button* home = PressableButton("HomeButton")) Press(*home);
    for (int frame = 0; frame < 30 && navigation->CurrentScreen() == shop; ++frame) co_await NextFrame();
}

}  // namespace Kestrum::ApplicationState::LobbyState::Autoplay
