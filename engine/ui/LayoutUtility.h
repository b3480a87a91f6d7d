#pragma once
// The layout sizes of a UI object: from the layout elements on it (Image, Text, layout groups,
// LayoutElement), the one with the highest priority that has an opinion winning.
#include "engine/ui/ILayoutElement.h"

namespace Kestrum::Engine {

class RectTransform;

class LayoutUtility {
public:
    /// axis 0: width, 1: height.
    static float GetMinSize(const RectTransform& rect, int axis);
    /// Never below the minimum.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    /// True when a LayoutElement takes the object out of layout groups.
    static bool IgnoresLayout(const RectTransform& rect);

private:
    static float Property(const RectTransform& rect, float (ILayoutElement::*property)() const, float fallback);
};

}  // namespace Kestrum::Engine
