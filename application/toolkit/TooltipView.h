#pragma once
// A tooltip that pops in (fade and a back-eased scale), stays 3 seconds and pops out; showing it
// again while it is up only gives it 3 more seconds.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class CanvasGroup;
class RectTransform;
class Text;
class Transform;
}  // namespace Kestrum::Engine

namespace Kestrum::Toolkit {

/// Settings of TooltipView: what a copy made by Instantiate keeps.
struct TooltipViewSettings {
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    /// The scaled part (the bubble).
    Engine::Ref<Engine::RectTransform> root;
    Engine::Ref<Engine::Text> text;
};

class TooltipView final : public Engine::Component, public TooltipViewSettings {
public:
    static constexpr float VisibleSeconds = 3.0f;
    static constexpr float AnimationDuration = 0.35f;

    TooltipView() = default;
    TooltipView(const TooltipView& other);

    /// Transparent, scaled to nothing and inactive.
    void Init();
    void Show();
    void Hide();
    void SetText(const std::string& value);

    bool isVisible() const { return _isVisible; }
    float autoHideTimer() const { return _autoHideTimer; }

    void Update() override;
    void VisitReferences(Engine::ReferenceVisitor& references) override;

private:
    void StopTweens();

    bool _isVisible = false;
    float _autoHideTimer = 0.0f;
};

}  // namespace Kestrum::Toolkit
