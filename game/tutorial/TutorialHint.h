#pragma once
// The text of the first model's tutorial: what to do with the brick, for the input mode in use.
#include <string>

#include "application/settings/InputType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrum::Infrastructure::Localization {
class LocalizeText;
}

namespace Kestrum::Features::Tutorial {

class TutorialHint final : public Engine::Component {
public:
    TutorialHint() = default;
    TutorialHint(const TutorialHint&) = delete;

    static constexpr const char* DragKey = "ui_tutorial_hint_drag";
    static constexpr const char* TapKey = "ui_tutorial_hint_tap";
    static constexpr const char* TapAndDragKey = "ui_tutorial_h_tap_drag";

    Engine::Ref<Infrastructure::Localization::LocalizeText> text;

    /// Shows the hint of that mode; other values leave the text as it is.
    void SetInputType(Infrastructure::Settings::InputType inputType);
    /// Shows or hides the hint.
    void Activate(bool active);
    /// The key for a mode, or null for a value that has none.
    static const char* KeyFor(Infrastructure::Settings::InputType inputType);
};

}  // namespace Kestrum::Features::Tutorial
