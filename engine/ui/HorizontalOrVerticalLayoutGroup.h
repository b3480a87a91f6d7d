#pragma once
// Places children in a row or a column with spacing. Along the row, children get sizes between
// their minimum and preferred sizes as room allows, and share what is left by their flexible
// sizes; across it they fill the inner height (or width) within their limits. "Control child
// size" makes the group set the children's sizes; "force expand" gives every child a flexible
// size of at least 1.
#include "engine/ui/LayoutGroup.h"

namespace Kestrum::Engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup& other) = default;

    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    /// Last child first.
    bool reverseArrangement = false;

    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}
    Sizes Totals(int axis) const override;

private:
    void ChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, Sizes& out) const;
    void SetChildrenAlongAxis(int axis);
    bool _vertical = false;
};

}  // namespace Kestrum::Engine
