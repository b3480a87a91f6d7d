/*
 * Answers layout size questions from the element list that the object's RectTransform keeps in its
 * parts, so no search by type is needed here. The size getters hand Property a pointer to the
 * width or height member of their kind, and Property picks one answer among the enabled elements.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace Kestrum::Engine {

float LayoutUtility::Property(const RectTransform& rect, float (ILayoutElement::*property)() const, float fallback) {
    float value = fallback;
    int bestPriority = -1000000;
    bool found = false;
    for (auto& [component, element] : rect.parts().elements) {
        Component* c = component.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        float v = (element->*property)();
        // A negative size means the element has no opinion, so it cannot hide one of lower
        // priority; zero is an opinion and counts.
        if (v < 0.0f) continue;
        int priority = element->layoutPriority();
        if (!found || priority > bestPriority) {
            value = v;
            bestPriority = priority;
            found = true;
        } else if (priority == bestPriority) {
            // On equal priority the larger size wins: 40 and 60 give 60, whichever was attached
            // first.
            value = std::max(value, v);
        }
    }
    return value;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return Property(rect, axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    float preferred =
        Property(rect, axis == 0 ? &ILayoutElement::preferredWidth : &ILayoutElement::preferredHeight, 0.0f);
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return Property(rect, axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight, 0.0f);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    LayoutElement* e = rect.parts().layoutElement.Get();
    return e && e->isActiveAndEnabled() && e->ignoreLayout;
}

}  // namespace Kestrum::Engine
