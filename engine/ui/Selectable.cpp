/*
 * Reduces pointer events and the interactable flags to one selection state and shows it as a tint
 * on the target graphic. The pointer handlers set two flags, currentSelectionState ranks them
 * below the interactable check, and DoStateTransition records the state and starts the fade.
 * Update compares the recorded state with a fresh one, which catches changes that come without an
 * event.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace Kestrum::Engine {

Selectable::Selectable(const Selectable& o) : Component(o), SelectableSettings(o) {}

void Selectable::Awake() {
    RectTransform::Of(gameObject());
    // A graphic assigned before Awake is kept; otherwise the one on this object is tinted.
    if (!_targetGraphic) _targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::VisitReferences(ReferenceVisitor& references) { references(_targetGraphic); }

void Selectable::SetInteractable(bool value) {
    if (_interactable == value) return;
    _interactable = value;
    // Drops a press in progress, so that allowing interaction again under a held pointer gives
    // Highlighted, not Pressed.
    if (!value) _pointerDown = false;
    if (isActiveAndEnabled()) DoStateTransition(currentSelectionState(), false);
}

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::Resolve(transform()).interactable; }

void Selectable::SetTargetGraphic(Graphic* graphic) {
    _targetGraphic = Ref<Graphic>(graphic);
    if (isActiveAndEnabled()) DoStateTransition(currentSelectionState(), true);
}

// The order of the checks is the priority. A press dragged off the widget shows Normal, and
// Pressed again if the pointer comes back while still held.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown && _pointerInside) return SelectionState::Pressed;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

bool Selectable::IsPressed() const {
    return isActiveAndEnabled() && IsInteractable() && _pointerDown && _pointerInside;
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    _pointerDown = true;
    DoStateTransition(currentSelectionState(), false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    _pointerDown = false;
    DoStateTransition(currentSelectionState(), false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    DoStateTransition(currentSelectionState(), false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    DoStateTransition(currentSelectionState(), false);
}

void Selectable::OnEnable() { DoStateTransition(currentSelectionState(), true); }

void Selectable::OnDisable() {
    _pointerDown = _pointerInside = false;
    DoStateTransition(SelectionState::Normal, true);
    // Must follow the transition, which sets the flag to true.
    _shown = false;
}

void Selectable::Update() {
    // Canvas groups above may have changed what we may do.
    SelectionState state = currentSelectionState();
    if (!_shown || state != _shownState) DoStateTransition(state, false);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    // Recorded before the early returns, or Update would start a new transition every frame for a
    // widget without a tint or graphic.
    _shownState = state;
    _shown = true;
    if (transition != Transition::ColorTint) return;
    Graphic* graphic = _targetGraphic.Get();
    if (!graphic) return;
    glm::vec4 tint = colors.normalColor;
    switch (state) {
        case SelectionState::Normal: tint = colors.normalColor; break;
        case SelectionState::Highlighted: tint = colors.highlightedColor; break;
        case SelectionState::Pressed: tint = colors.pressedColor; break;
        case SelectionState::Selected: tint = colors.selectedColor; break;
        case SelectionState::Disabled: tint = colors.disabledColor; break;
    }
    // The multiplier scales alpha as well: a disabled alpha of 0.5 with a multiplier of 2 gives
    // 1.0.
    graphic->CrossFadeColor(tint * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true, true);
}

}  // namespace Kestrum::Engine
