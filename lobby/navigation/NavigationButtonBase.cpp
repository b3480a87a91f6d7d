/*
 * Passes a click of the UI button on as the screen type held at that moment.
 */
#include "lobby/navigation/NavigationButtonBase.h"

#include "engine/ui/Button.h"
#include "game/tutorial/TutorialGating.h"

namespace Kestrum::ApplicationState::LobbyState::Navigation {

void NavigationButtonBase::Initialize() {
    if (!button) button = GetComponent<Engine::Button>();
    if (!button) return;
    // Replaces the handler of an earlier call, so that one click still raises OnClick once.
    if (_clickSubscription) button->onClick.Unsubscribe(_clickSubscription);
    Engine::Ref<NavigationButtonBase> self(this);
    _clickSubscription = button->onClick.Subscribe([self] {
        if (self) self->OnClick.Raise(self->screenType);
    });
    // Read just here: a later change of the gating reaches the button at the next Initialize.
    button->SetInteractable(Features::Tutorial::TutorialGating::LobbyControlsEnabled());
}

void NavigationButtonBase::OnDestroy() {
    if (button && _clickSubscription) button->onClick.Unsubscribe(_clickSubscription);
    _clickSubscription = 0;
}

}  // namespace Kestrum::ApplicationState::LobbyState::Navigation
