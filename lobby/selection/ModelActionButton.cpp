/*
 * Passes an engine button's clicks on as its own event, holding one subscription from Initialize
 * until OnDestroy.
 */
#include "lobby/selection/ModelActionButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace Kestrum::ApplicationState::LobbyState::Selection {

void ModelActionButton::Initialize() {
    // A repeated call is ignored while subscribed, so one click raises the event once. Without a
    // button nothing is subscribed, and a later call can still do it.
    if (!button || _clickSubscription) return;
    Engine::Ref<ModelActionButton> self(this);
    _clickSubscription = button->onClick.Subscribe([self] {
        if (self) self->OnButtonClicked.Raise();
    });
}

void ModelActionButton::Toggle(bool show) { gameObject().SetActive(show); }

bool ModelActionButton::IsShown() const { return gameObject().activeInHierarchy(); }

void ModelActionButton::OnDestroy() {
    if (button && _clickSubscription) button->onClick.Unsubscribe(_clickSubscription);
    _clickSubscription = 0;
}

}  // namespace Kestrum::ApplicationState::LobbyState::Selection
