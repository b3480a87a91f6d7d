#include "lobby/windows/ToggleSwitchView.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace Kestrum::ApplicationState::LobbyState::Windows {

void ToggleSwitchView::LateUpdate() {
    if (!toggle) return;
    const bool on = toggle->isOn();
    if (track) track->SetColor(on ? onColor : offColor);
    if (knob) knob->SetAnchoredPosition({on ? travel : -travel, 0.0f});
}

void ToggleSwitchView::OnCloned(const Engine::CloneMap& map) {
    toggle = map.Map(toggle);
    track = map.Map(track);
    knob = map.Map(knob);
}

}  // namespace Kestrum::ApplicationState::LobbyState::Windows
