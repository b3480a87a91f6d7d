/*
 * Measures a rect transform's content and resizes that same rect along each axis whose fit mode
 * asks for it. Awake attaches the fitter to the rect transform as a part and OnDestroy detaches it
 * again, while switching it on or off marks the layout dirty.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace Kestrum::Engine {

void ContentSizeFitter::Awake() { RectTransform::Of(gameObject()).AttachPart(*this); }

void ContentSizeFitter::OnEnable() { RectTransform::MarkLayoutDirty(); }

void ContentSizeFitter::OnDisable() { RectTransform::MarkLayoutDirty(); }

void ContentSizeFitter::OnDestroy() {
    if (auto* rt = gameObject().GetComponent<RectTransform>()) rt->DetachPart(*this);
}

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    // Returning before the measuring leaves this axis at the size it already has.
    if (mode == FitMode::Unconstrained) return;
    auto& rt = RectTransform::Of(gameObject());
    float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace Kestrum::Engine
