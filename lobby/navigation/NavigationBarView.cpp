/*
 * Funnels the clicks of separate buttons into the bar's one event and spreads the selected look
 * over them. A click marks nothing here; that takes a call to MarkSelected.
 */
#include "lobby/navigation/NavigationBarView.h"

namespace Kestrum::ApplicationState::LobbyState::Navigation {

void NavigationBarView::Initialize() {
    // Without this, a second call would leave two handlers on a button and raise the event twice
    // per click.
    Unsubscribe();
    Engine::Ref<NavigationBarView> self(this);
    for (auto& button : navigationButtons) {
        if (!button) continue;
        button->Initialize();
        auto id = button->OnClick.Subscribe([self](LobbyScreenType type) {
            if (self) self->OnSelectScreen.Raise(type);
        });
        // An id is handed back to the event that issued it, so the button is kept beside it.
        _subscriptions.emplace_back(button, id);
    }
}

void NavigationBarView::MarkSelected(LobbyScreenType type) {
    for (auto& button : navigationButtons) {
        if (!button) continue;
        if (button->screenType == type)
            button->SetSelected();
        else
            button->SetUnSelected();
    }
}

void NavigationBarView::OnDestroy() { Unsubscribe(); }

void NavigationBarView::Unsubscribe() {
    for (auto& [button, id] : _subscriptions)
        if (button) button->OnClick.Unsubscribe(id);
    _subscriptions.clear();
}

}  // namespace Kestrum::ApplicationState::LobbyState::Navigation
