#pragma once
// A horizontal bar filled to a value from 0 to 1, with an optional label; shows and hides at once
// or with a short scale animation.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

namespace Kestrum::Engine {
class Image;
class Text;
}  // namespace Kestrum::Engine

namespace Kestrum::Toolkit {

class ProgressBarView final : public Engine::Component {
public:
    ProgressBarView() = default;
    ProgressBarView(const ProgressBarView& other) = default;

    static constexpr float ToggleDuration = 0.35f;
    static constexpr float FillDuration = 0.5f;

    /// Filled horizontally.
    Engine::Ref<Engine::Image> fillImage;
    Engine::Ref<Engine::Text> progressText;

    void ToggleInstantly(bool value);
    /// Showing activates the object and scales it in; hiding scales it out, then deactivates it.
    void ToggleAnimated(bool value);
    /// Stops a running fill and sets the fill (clamped to 0..1).
    void SetValueInstant(float normalized);
    /// Tweens the fill to the value.
    Engine::Tween SetValueAnimated(float normalized);
    void SetText(const std::string& text);
};

}  // namespace Kestrum::Toolkit
