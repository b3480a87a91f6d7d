#pragma once
// Sizes its own rect transform to its content's minimum or preferred size (a list's content to
// the height of its rows, a label to its text).
// The UI lays out again only after a change it hears of (rects, the tree, texts, parts switched
// on or off): settings below changed after the object's first layout show with the next such
// change, or at once with Canvas::ForceUpdateCanvases().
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
    /// Switching a part on or off changes what the layout makes of the tree.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Fit(int axis);
};

}  // namespace Kestrum::Engine
