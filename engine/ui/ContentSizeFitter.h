#pragma once
// Sizes its own rect transform to its content's minimum or preferred size (a list's content to
// the height of its rows, a label to its text).
#include "engine/scene/Component.h"
#include "engine/ui/ILayoutController.h"

namespace Kestrum::Engine {

class ContentSizeFitter : public Component, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter& other) = default;

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool controlsSelf() const override { return true; }
    void Awake() override;
    void OnDestroy() override;

private:
    void Fit(int axis);
};

}  // namespace Kestrum::Engine
