/*
 * Picks a localization key for the input mode and hands it to the text component, while Activate
 * switches the whole object.
 */
#include "game/tutorial/TutorialHint.h"

#include "application/localization/LocalizeText.h"
#include "engine/scene/GameObject.h"

namespace Kestrum::Features::Tutorial {

using Infrastructure::Settings::InputType;

const char* TutorialHint::KeyFor(InputType inputType) {
    switch (inputType) {
        case InputType::Drag: return DragKey;
        case InputType::Tap: return TapKey;
        case InputType::TapAndDrag: return TapAndDragKey;
    }
    // Reached only by a value outside the three modes, and SetInputType then keeps the current
    // text.
    return nullptr;
}

void TutorialHint::SetInputType(InputType inputType) {
    const char* key = KeyFor(inputType);
    if (key && text) text->Localize(key);
}

void TutorialHint::Activate(bool active) { gameObject().SetActive(active); }

}  // namespace Kestrum::Features::Tutorial
