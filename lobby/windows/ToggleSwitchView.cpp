/*
 * Copies the toggle's state into the visuals on every LateUpdate: the track takes one of two
 * colours and the knob jumps, without a tween, to +travel or -travel.
 */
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

void ToggleSwitchView::VisitReferences(Engine::ReferenceVisitor& references) { references(toggle, track, knob); }

}  // namespace Kestrum::ApplicationState::LobbyState::Windows
