/*
 * Keeps an on/off state and shows it through the alpha of a graphic. Clicks and setters meet in
 * Set, which ignores an unchanged value.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace Kestrum::Engine {

Toggle::Toggle(const Toggle& o) : Selectable(o), ToggleSettings(o) {}

void Toggle::VisitReferences(ReferenceVisitor& references) {
    Selectable::VisitReferences(references);
    references(_graphic);
}

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = Ref<Graphic>(graphic);
    PlayEffect(true);
}

void Toggle::Set(bool value, bool notify) {
    if (_isOn == value) return;
    _isOn = value;
    PlayEffect(toggleTransition == ToggleTransition::None);
    // Raised after the state has changed, so a listener that reads isOn() sees the new value.
    if (notify) onValueChanged.Raise(_isOn);
}

// Fades over 0.1, or jumps when instant.
void Toggle::PlayEffect(bool instant) {
    if (Graphic* g = _graphic.Get()) g->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

// Brings the graphic in line with the state without a visible fade.
void Toggle::OnEnable() {
    Selectable::OnEnable();
    PlayEffect(true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

}  // namespace Kestrum::Engine
