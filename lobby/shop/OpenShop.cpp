/*
 * Sends the lobby's navigation to the shop screen, passing on the name of the group to scroll to.
 */
#include "lobby/shop/OpenShop.h"

#include "game/tutorial/TutorialGating.h"
#include "lobby/mediator/LobbyMediator.h"

namespace Kestrum::ApplicationState::LobbyState::Shop {

void OpenShop::Open(const std::string& scrollToObject) {
    // The check sits here because all three button actions come through this method.
    if (!Features::Tutorial::TutorialGating::LobbyControlsEnabled()) return;
    auto* mediator = Mediator::LobbyMediator::Instance();
    if (mediator && mediator->LobbyNavigationController())
        mediator->LobbyNavigationController()->SelectScreen(Navigation::LobbyScreenType::Shop, scrollToObject);
}

}  // namespace Kestrum::ApplicationState::LobbyState::Shop
