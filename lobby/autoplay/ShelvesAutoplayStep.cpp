/*
 * Finds the button that unlocks the selected model on the shelves, going from the mediator through
 * the current screen and its selection view to the current action button. Any missing link gives
 * null, which lets the caller try its other choices.
 */
#include "lobby/autoplay/ShelvesAutoplayStep.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "lobby/mediator/LobbyMediator.h"
#include "lobby/screens/LobbyScreenView.h"
#include "lobby/selection/ModelSelectionViewVariantB.h"

namespace Kestrum::ApplicationState::LobbyState::Autoplay {

Engine::Button* ShelvesAutoplayStep::UnlockButton() {
    auto* mediator = Mediator::LobbyMediator::Instance();
    if (!mediator || !mediator->IsInit() || !mediator->LobbyNavigationController()) return nullptr;
    auto* screen = dynamic_cast<Screens::LobbyScreenView*>(mediator->LobbyNavigationController()->CurrentScreen());
    auto* shelves =
        screen ? dynamic_cast<Selection::ModelSelectionViewVariantB*>(screen->modelSelectionView.Get()) : nullptr;
    // A missing controller is accepted; one that is animating holds the button back until the
    // shelves rest.
    if (!shelves || !shelves->buttonsBehaviour || (shelves->Controller() && shelves->Controller()->IsAnimating()))
        return nullptr;
    Selection::ModelActionButton* current = shelves->buttonsBehaviour->CurrentButton();
    // Only these two states lead to an unlock. In any other state a press would do something else,
    // so there is nothing to offer.
    if (!current || (current->State != Selection::ModeActionButtonState::Buy &&
                     current->State != Selection::ModeActionButtonState::BuyForAds))
        return nullptr;
    Engine::Button* button = current->button.Get();
    if (!button || !button->gameObject().activeInHierarchy() || !button->IsInteractable()) return nullptr;
    return button;
}

}  // namespace Kestrum::ApplicationState::LobbyState::Autoplay
