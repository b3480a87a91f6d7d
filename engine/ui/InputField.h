#pragma once
// A one-line text field. A click focuses it and asks the platform for typing; each frame the
// typed text is appended, Backspace takes the last character off, and Return, focusing another
// field or DeactivateInputField ends the edit (onEndEdit with the text). One field has the focus
// at a time.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Kestrum::Engine {

/// Settings of InputField: what a copy made by Instantiate keeps.
class InputFieldSettings {
public:
    /// Shows the text.
    Ref<Text> textComponent;

protected:
    std::string _text;
};

class InputField : public Selectable, public IPointerClickHandler, public InputFieldSettings {
public:
    InputField() = default;
    /// Copies the settings; listeners and focus stay with the original.
    InputField(const InputField& other) : Selectable(other), InputFieldSettings(other) {}

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return _text; }
    /// Replaces the text without raising anything.
    void SetTextWithoutNotify(std::string text);

    bool isFocused() const { return _focused == this; }
    void ActivateInputField();
    /// Ends the edit of a focused field.
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void AppendText(std::string_view typed);
    void Backspace();
    void ShowText();
    void LoseFocusQuietly();

    static inline InputField* _focused = nullptr;
};

}  // namespace Kestrum::Engine
