#pragma once
// A pressable widget: onClick is raised when a pointer is pressed and released on it while it is
// interactable (a drag that scrolls a list away from it is no click).
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Kestrum::Engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;
    /// Copies the settings; listeners stay with the original.
    Button(const Button& other) : Selectable(other) {}

    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace Kestrum::Engine
