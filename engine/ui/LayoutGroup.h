#pragma once
// Base of the components that place their children: padding, the alignment of the children in
// the space left over, and the layout sizes the group itself asks of its parent.
// The UI lays out again only after a change it hears of (rects, the tree, texts, parts switched
// on or off): settings below changed after the object's first layout show with the next such
// change, or at once with Canvas::ForceUpdateCanvases().
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"

namespace Kestrum::Engine {

class RectTransform;

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other) = default;

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    float minWidth() const override { return Totals(0).min; }
    float preferredWidth() const override { return Totals(0).preferred; }
    float flexibleWidth() const override { return Totals(0).flexible; }
    float minHeight() const override { return Totals(1).min; }
    float preferredHeight() const override { return Totals(1).preferred; }
    float flexibleHeight() const override { return Totals(1).flexible; }

    void Awake() override;
    /// Switching a part on or off changes what the layout makes of the tree.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    struct Sizes {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };
    /// The group's own layout sizes on an axis (0 horizontal, 1 vertical), padding included.
    virtual Sizes Totals(int axis) const = 0;

    RectTransform& rectTransform() const;
    /// Active children that take part in layout, in sibling order.
    std::vector<RectTransform*> RectChildren() const;
    /// Where content of this size (padding excluded) starts on the axis, given the alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    /// Anchors the child to the top-left and puts its edge at `position` along the axis.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position);
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
};

}  // namespace Kestrum::Engine
