#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Kestrum::Engine {

RectTransform::RectTransform(const RectTransform& o)
    : Component(o), _anchorMin(o._anchorMin), _anchorMax(o._anchorMax), _pivot(o._pivot), _sizeDelta(o._sizeDelta),
      _appliedReference(o._appliedReference), _appliedParentRect(o._appliedParentRect), _placed(o._placed) {}

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    return object ? &Of(*object) : nullptr;
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
    return *object.AddComponent<RectTransform>();
}

void RectTransform::Awake() {
    if (!_placed) Place(glm::vec2(0.0f));  // a copy, or one placed already, keeps its place
}

RectTransform* RectTransform::parentRectTransform() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::parentRect() const {
    RectTransform* parent = parentRectTransform();
    return parent ? parent->rect() : Rect();
}

glm::vec2 RectTransform::AnchorReference(const Rect& parent) const {
    return parent.min() + parent.size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

Rect RectTransform::rect() const {
    glm::vec2 size = parentRect().size() * (_anchorMax - _anchorMin) + _sizeDelta;
    return Rect(-_pivot * size, size);
}

glm::vec2 RectTransform::anchoredPosition() const {
    return glm::vec2(transform().localPosition()) - _appliedReference;
}

void RectTransform::Place(glm::vec2 anchored) {
    _placed = true;
    _appliedParentRect = parentRect();
    glm::vec2 reference = AnchorReference(_appliedParentRect);
    glm::vec3 local = transform().localPosition();
    glm::vec3 wanted(anchored + reference, local.z);
    _appliedReference = reference;
    if (wanted != local) transform().SetLocalPosition(wanted);
}

void RectTransform::RefreshChildren() {
    for (Transform* child : transform().children())
        if (auto* rt = child->gameObject().GetComponent<RectTransform>()) rt->Refresh();
}

void RectTransform::Refresh() {
    // Only the parent's rect can have changed behind our back; our own setters place at once.
    if (parentRect() == _appliedParentRect) return;
    Place(anchoredPosition());
    RefreshChildren();
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) { Place(value); }

void RectTransform::SetAnchorMin(glm::vec2 value) { SetAnchors(value, _anchorMax); }
void RectTransform::SetAnchorMax(glm::vec2 value) { SetAnchors(_anchorMin, value); }

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    if (min == _anchorMin && max == _anchorMax) return;
    glm::vec2 anchored = anchoredPosition();
    _anchorMin = min;
    _anchorMax = max;
    Place(anchored);
    RefreshChildren();
}

void RectTransform::SetPivot(glm::vec2 value) {
    if (value == _pivot) return;
    glm::vec2 anchored = anchoredPosition();
    _pivot = value;
    Place(anchored);
    RefreshChildren();
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
    if (value == _sizeDelta) return;
    _sizeDelta = value;
    RefreshChildren();
}

void RectTransform::SetOffsetMin(glm::vec2 value) {
    glm::vec2 offset = value - offsetMin();
    glm::vec2 anchored = anchoredPosition() + offset * (glm::vec2(1.0f) - _pivot);
    _sizeDelta -= offset;
    Place(anchored);
    RefreshChildren();
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    glm::vec2 offset = value - offsetMax();
    glm::vec2 anchored = anchoredPosition() + offset * _pivot;
    _sizeDelta += offset;
    Place(anchored);
    RefreshChildren();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    glm::vec2 delta = _sizeDelta;
    delta[i] = size - parentRect().size()[i] * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool farEdge = edge == Edge::Top || edge == Edge::Right;
    glm::vec2 anchored = anchoredPosition();
    glm::vec2 min = _anchorMin, max = _anchorMax;
    min[i] = max[i] = farEdge ? 1.0f : 0.0f;
    _anchorMin = min;
    _anchorMax = max;
    _sizeDelta[i] = size;
    anchored[i] = farEdge ? -inset - size * (1.0f - _pivot[i]) : inset + size * _pivot[i];
    Place(anchored);
    RefreshChildren();
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {glm::vec3(r.xMin(), r.yMin(), 0), glm::vec3(r.xMin(), r.yMax(), 0), glm::vec3(r.xMax(), r.yMax(), 0),
            glm::vec3(r.xMax(), r.yMin(), 0)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    const glm::mat4& m = transform().localToWorldMatrix();
    for (auto& c : corners) c = glm::vec3(m * glm::vec4(c, 1.0f));
    return corners;
}

Rect RectTransform::WorldRect() const {
    auto c = GetWorldCorners();
    glm::vec2 lo(c[0]), hi(c[0]);
    for (auto& p : c) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

}  // namespace Kestrum::Engine
