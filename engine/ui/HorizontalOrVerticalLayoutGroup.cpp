/*
 * Lays children out in a row or a column, one axis at a time. Totals sums up what the children ask
 * for, and SetChildrenAlongAxis turns the group's actual size into positions and sizes. Both read
 * the children through ChildSizes, so measuring and placing agree. Each axis is either the one the
 * children follow each other on or the one across it, and the two cases use different arithmetic.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace Kestrum::Engine {

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                 bool forceExpand, Sizes& out) const {
    if (controlSize) {
        out.min = LayoutUtility::GetMinSize(child, axis);
        out.preferred = LayoutUtility::GetPreferredSize(child, axis);
        out.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // A child whose size is not controlled counts with its present size as both minimum and
        // preferred, so it never shrinks in the calculation.
        out.min = out.preferred = child.sizeDelta()[axis];
        out.flexible = 0.0f;
    }
    if (forceExpand) out.flexible = std::max(out.flexible, 1.0f);
}

LayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Totals(int axis) const {
    const float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    // True for the height of a row and the width of a column.
    const bool alongOtherAxis = _vertical != (axis == 1);
    Sizes total{combinedPadding, combinedPadding, 0.0f};
    auto children = RectChildren();
    for (RectTransform* child : children) {
        Sizes s;
        ChildSizes(*child, axis, controlSize, forceExpand, s);
        if (alongOtherAxis) {
            // Across the row the children overlap in extent, so the largest one decides instead of
            // the sum.
            total.min = std::max(s.min + combinedPadding, total.min);
            total.preferred = std::max(s.preferred + combinedPadding, total.preferred);
            total.flexible = std::max(s.flexible, total.flexible);
        } else {
            total.min += s.min + spacing;
            total.preferred += s.preferred + spacing;
            total.flexible += s.flexible;
        }
    }
    // Each child added one spacing, but there is one gap fewer than children: three children with
    // spacing 10 need 20, not 30. An empty group has nothing to take back.
    if (!alongOtherAxis && !children.empty()) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    // Keeps the preferred total from falling below the minimum, which the interpolation in
    // SetChildrenAlongAxis relies on.
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const float size = rectTransform().rect().size()[axis];
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignmentOnAxis = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = _vertical != (axis == 1);
    auto children = RectChildren();
    if (reverseArrangement) std::reverse(children.begin(), children.end());

    if (alongOtherAxis) {
        const float innerSize = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (RectTransform* child : children) {
            Sizes s;
            ChildSizes(*child, axis, controlSize, forceExpand, s);
            // With inner size 80, minimum 10 and preferred 50, a child gets 50, or 80 if it is
            // flexible. The inner std::max calls keep the upper bound from dropping below the
            // lower one, which std::clamp requires.
            float required =
                std::clamp(innerSize, s.min, s.flexible > 0.0f ? std::max(s.min, size) : std::max(s.min, s.preferred));
            float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // An uncontrolled child keeps its size and is aligned inside the cell it was
                // given.
                float offsetInCell = (required - child->sizeDelta()[axis]) * alignmentOnAxis;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }

    const Sizes total = Totals(axis);
    float position = axis == 0 ? padding.left : padding.top;
    float itemFlexibleMultiplier = 0.0f;
    // Two children of minimum 20 and preferred 40 with spacing 10 total 50 and 90. At size 100 the
    // surplus of 10 is split by flexible size, giving 45 each if both have 1. With no flexible
    // child the whole block is aligned instead.
    const float surplus = size - total.preferred;
    if (surplus > 0.0f) {
        if (total.flexible == 0.0f)
            position = GetStartOffset(axis, total.preferred - (axis == 0 ? padding.horizontal() : padding.vertical()));
        else
            itemFlexibleMultiplier = surplus / total.flexible;
    }
    float minMaxLerp = 0.0f;
    // Equal totals would divide by zero. In the example above, size 70 gives (70 - 50) / (90 - 50)
    // = 0.5, so each child gets 30.
    if (total.min != total.preferred)
        minMaxLerp = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);

    for (RectTransform* child : children) {
        Sizes s;
        ChildSizes(*child, axis, controlSize, forceExpand, s);
        float childSize = s.min + (s.preferred - s.min) * minMaxLerp + s.flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignmentOnAxis;
            SetChildAlongAxis(*child, axis, position + offsetInCell);
        }
        position += childSize + spacing;
    }
}

}  // namespace Kestrum::Engine
