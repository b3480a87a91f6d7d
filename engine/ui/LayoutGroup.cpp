/*
 * Gives layout groups their common tools: which children take part, where aligned content starts,
 * and how a child is put in place. Derived groups compute positions from the left or top edge, and
 * SetChildAlongAxis translates these into anchors, size and anchored position.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace Kestrum::Engine {

void LayoutGroup::Awake() { RectTransform::Of(gameObject()).AttachPart(*this); }

void LayoutGroup::OnEnable() { RectTransform::MarkLayoutDirty(); }

void LayoutGroup::OnDisable() { RectTransform::MarkLayoutDirty(); }

void LayoutGroup::OnDestroy() {
    if (auto* rt = gameObject().GetComponent<RectTransform>()) rt->DetachPart(*this);
}

RectTransform& LayoutGroup::rectTransform() const { return RectTransform::Of(gameObject()); }

// Direct children only, in tree order; inactive ones, those without a rect transform and those
// that ignore layout are left out.
std::vector<RectTransform*> LayoutGroup::RectChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform().children()) {
        if (!child->gameObject().activeInHierarchy()) continue;
        auto* rt = child->gameObject().GetComponent<RectTransform>();
        if (rt && !LayoutUtility::IgnoresLayout(*rt)) out.push_back(rt);
    }
    return out;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment) : VerticalFraction(childAlignment);
}

// With width 200, padding 10 on both sides, content 80 and alignment fraction 0.5, the surplus is
// 100 and the start 10 + 50 = 60.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = rectTransform().rect().size()[axis];
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
    SetChildAlongAxis(child, axis, position, child.sizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    // Both anchors go to the parent's top left corner, the point the position below is measured
    // from.
    child.SetAnchors(glm::vec2(0.0f, 1.0f), glm::vec2(0.0f, 1.0f));
    glm::vec2 sizeDelta = child.sizeDelta();
    sizeDelta[axis] = size;
    child.SetSizeDelta(sizeDelta);
    glm::vec2 anchored = child.anchoredPosition();
    const glm::vec2 pivot = child.pivot();
    // Position 10, size 40 and pivot 0.5 give x = 30, but y = -30, as y points up while positions
    // count downwards.
    anchored[axis] = axis == 0 ? position + size * pivot[axis] : -position - size * (1.0f - pivot[axis]);
    child.SetAnchoredPosition(anchored);
}

}  // namespace Kestrum::Engine
