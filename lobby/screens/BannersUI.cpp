/*
 * Keeps the button's visibility in step with the offer service through events instead of polling.
 * Start subscribes and sets the first state; later changes of the one offer rerun
 * UpdateVisibility, which works out the answer from the services each time and can be called at
 * any moment. The count of completed models has no event here, so a change in it shows at the next
 * run.
 */
#include "lobby/screens/BannersUI.h"

#include "application/links/Links.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "lobby/mediator/LobbyMediator.h"
#include "meta/models/IModelsService.h"
#include "meta/offers/IOffersService.h"

namespace Kestrum::ApplicationState::LobbyState::Screens {

using Infrastructure::Links::FindLink;
using Meta::Offers::IOffersService;
using Meta::Offers::OfferModel;

void BannersUI::Start() {
    if (freeCoinsButton)
        _clickSubscription = freeCoinsButton->onClick.Subscribe([] {
            // Looked up at the click, so a mediator that is not there yet at Start is no obstacle.
            auto* mediator = Mediator::LobbyMediator::Instance();
            if (mediator && mediator->LobbyNavigationController())
                mediator->LobbyNavigationController()->SelectScreen(Navigation::LobbyScreenType::Shop, "Coins");
        });
    if (auto* offers = FindLink<IOffersService>()) {
        Engine::Ref<BannersUI> self(this);
        auto onChange = [self](const std::string&, const OfferModel& offer) {
            if (self && offer.Name == FreeCoinsOfferName) self->UpdateVisibility();
        };
        // State and activity are separate events, and either can change the answer, so both share
        // one handler.
        _stateSubscription = offers->OfferStateChangedEvent().Subscribe(onChange);
        _activeSubscription = offers->OfferActiveChangedEvent().Subscribe(onChange);
    }
    UpdateVisibility();
}

void BannersUI::UpdateVisibility() {
    if (!freeCoinsButton) return;
    auto* offers = FindLink<IOffersService>();
    const OfferModel* pack = offers ? offers->GetByName(FreeCoinsOfferName) : nullptr;
    // A found pack implies that offers is not null, which makes the call on it valid.
    bool show = pack && offers->IsOfferAvailable(pack->Id);
    if (show) {
        auto* models = FindLink<Meta::Models::IModelsService>();
        // The limit is inclusive: with the default of 4, three completed models hide the button
        // and four show it.
        show = models && models->GetCompletedModelsCount() >= freeCoinsEnableModelsCount;
    }
    freeCoinsButton->gameObject().SetActive(show);
}

void BannersUI::OnDestroy() {
    if (freeCoinsButton && _clickSubscription) freeCoinsButton->onClick.Unsubscribe(_clickSubscription);
    if (auto* offers = FindLink<IOffersService>()) {
        if (_stateSubscription) offers->OfferStateChangedEvent().Unsubscribe(_stateSubscription);
        if (_activeSubscription) offers->OfferActiveChangedEvent().Unsubscribe(_activeSubscription);
    }
    // Zero stands for no subscription, so a repeated call removes nothing twice.
    _clickSubscription = _stateSubscription = _activeSubscription = 0;
}

}  // namespace Kestrum::ApplicationState::LobbyState::Screens
