#include "lobby/screens/BannersUI.h"

#include "application/links/Links.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "lobby/mediator/LobbyMediator.h"
#include "meta/models/IModelsService.h"

namespace Kestrum::ApplicationState::LobbyState::Screens {

void BannersUI::Start() {
    if (freeCoinsButton)
        _clickSubscription = freeCoinsButton->onClick.Subscribe([] {
            auto* mediator = Mediator::LobbyMediator::Instance();
            if (mediator && mediator->LobbyNavigationController())
                mediator->LobbyNavigationController()->SelectScreen(Navigation::LobbyScreenType::Shop, "Coins");
        });
    UpdateVisibility();
}

void BannersUI::UpdateVisibility() {
    if (!freeCoinsButton) return;
    bool show = isFreeCoinsOfferAvailable && isFreeCoinsOfferAvailable();
    if (show) {
        auto* models = Infrastructure::Links::FindLink<Meta::Models::IModelsService>();
        show = models && models->GetCompletedModelsCount() >= freeCoinsEnableModelsCount;
    }
    freeCoinsButton->gameObject().SetActive(show);
}

void BannersUI::OnDestroy() {
    if (freeCoinsButton && _clickSubscription) freeCoinsButton->onClick.Unsubscribe(_clickSubscription);
    _clickSubscription = 0;
}

}  // namespace Kestrum::ApplicationState::LobbyState::Screens
