/*
 * Connects a button's click to opening the settings window, from Start until OnDestroy. The click
 * goes through ActionOpenSettings, which holds the tutorial check, so a direct call is held to the
 * same rule.
 */
#include "lobby/header/OpenSettingsButton.h"

#include "application/links/Links.h"
#include "application/services/ServicesProvider.h"
#include "application/windows/WindowService.h"
#include "engine/ui/Button.h"
#include "game/tutorial/TutorialGating.h"

namespace Kestrum::ApplicationState::LobbyState::Header {

void OpenSettingsButton::Start() {
    if (!button) button = GetComponent<Engine::Button>();
    // With no button the subscription stays 0, and OnDestroy then has nothing to undo.
    if (!button) return;
    Engine::Ref<OpenSettingsButton> self(this);
    _subscription = button->onClick.Subscribe([self] {
        if (self) self->ActionOpenSettings();
    });
}

void OpenSettingsButton::OnDestroy() {
    if (button && _subscription) button->onClick.Unsubscribe(_subscription);
    _subscription = 0;
}

void OpenSettingsButton::ActionOpenSettings() {
    if (!Features::Tutorial::TutorialGating::LobbyControlsEnabled()) return;
    // Without a window service the press opens nothing.
    if (auto* windows =
            Infrastructure::Services::ServicesProvider::RequireService<Infrastructure::Windows::WindowService>(
                "OpenSettingsButton"))
        windows->ShowWindow(Infrastructure::Windows::WindowType::Settings);
}

}  // namespace Kestrum::ApplicationState::LobbyState::Header
