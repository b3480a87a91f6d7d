/*
 * Raises onClick for left clicks while the button is active, enabled and interactable.
 */
#include "engine/ui/Button.h"

#include "engine/ui/PointerEventData.h"

namespace Kestrum::Engine {

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Raise();
}

}  // namespace Kestrum::Engine
