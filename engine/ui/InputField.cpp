/*
 * Edits a string from the keyboard while its field holds the single shared focus. Update feeds
 * typed text and keys to the focused field; each edit refreshes the shown text before listeners
 * hear of it.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"

namespace Kestrum::Engine {

void InputField::SetTextWithoutNotify(std::string text) {
    _text = std::move(text);
    ShowText();
}

void InputField::ShowText() {
    if (textComponent) textComponent->SetText(_text);
}

void InputField::ActivateInputField() {
    if (isFocused() || !IsInteractable()) return;
    // The old field must finish first: ending its edit clears the shared focus and turns text
    // input off, which the next lines set again.
    if (_focused) _focused->DeactivateInputField();
    _focused = this;
    Input::SetTextInput(true);
}

void InputField::DeactivateInputField() {
    if (!isFocused()) return;
    // Focus goes before the event, so a listener that deactivates this field again causes no
    // second end of edit.
    LoseFocusQuietly();
    onEndEdit.Raise(_text);
}

void InputField::LoseFocusQuietly() {
    if (!isFocused()) return;
    _focused = nullptr;
    Input::SetTextInput(false);
}

void InputField::Update() {
    if (!isFocused()) return;
    AppendText(Input::inputString());
    if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
    if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

void InputField::AppendText(std::string_view typed) {
    if (typed.empty()) return;
    _text.append(typed);
    ShowText();
    onValueChanged.Raise(_text);
}

void InputField::Backspace() {
    if (_text.empty()) return;
    // For a two-byte "é", cut moves from the second byte to the first and both go.
    std::size_t cut = _text.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(_text[cut]) & 0xC0) == 0x80) --cut;  // a whole UTF-8 sequence
    _text.erase(cut);
    ShowText();
    onValueChanged.Raise(_text);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() {
    // Hidden or going away: the focus goes without an end of edit.
    LoseFocusQuietly();
    Selectable::OnDisable();
}

void InputField::OnDestroy() {
    // The shared focus is a raw pointer and must not outlive the field.
    LoseFocusQuietly();
    Selectable::OnDestroy();
}

}  // namespace Kestrum::Engine
