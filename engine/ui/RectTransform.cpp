/*
 * Turns anchors, pivot and sizeDelta into a size and a local position, and keeps both in step with
 * the parent. A setter that alters the rectangle first bumps the shared generation, which makes
 * cached rects stale, then places the pivot again where that is needed and lets the children
 * follow through Refresh. Refresh goes down the tree only while it finds parent rects that differ
 * from the ones last applied. Apart from that geometry, the object keeps a register of its UI
 * components, filled by AttachPart and emptied by DetachPart; both mark the layout dirty.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"

namespace Kestrum::Engine {

// The parts and the parent cache are left out because they point at the source's objects; Awake
// gathers the copy's own parts. The applied reference must come along, since anchoredPosition() is
// measured from it.
RectTransform::RectTransform(const RectTransform& o)
    : Component(o),
      _anchorMin(o._anchorMin),
      _anchorMax(o._anchorMax),
      _pivot(o._pivot),
      _sizeDelta(o._sizeDelta),
      _appliedReference(o._appliedReference),
      _appliedParentRect(o._appliedParentRect),
      _placed(o._placed) {}

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    return object ? &Of(*object) : nullptr;
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
    return *object.AddComponent<RectTransform>();
}

void RectTransform::OnDestroy() { RectsChanged(); }

void RectTransform::Awake() {
    RectsChanged();                        // children that had no parent rect now have one
    if (!_placed) Place(glm::vec2(0.0f));  // a copy, or one placed already, keeps its place
    // Picks up components that were on the object before this one. AttachPart ignores repeats, so
    // a component that also enters itself is still held once.
    for (auto& c : gameObject().components())
        if (c.get() != this) AttachPart(*c);
}

// One component can fill several places: a LayoutGroup goes into both controllers and elements.
// The single slots keep the first component of their type, while the lists take every one once.
void RectTransform::AttachPart(Component& c) {
    MarkLayoutDirty();
    auto once = [&c](auto& list) {
        for (auto& entry : list)
            if (entry.first.Get() == &c) return false;
        return true;
    };
    if (auto* g = dynamic_cast<Graphic*>(&c); g && !_parts.graphic) _parts.graphic = Ref<Graphic>(g);
    if (auto* canvas = dynamic_cast<Canvas*>(&c); canvas && !_parts.canvas) _parts.canvas = Ref<Canvas>(canvas);
    if (auto* mask = dynamic_cast<Mask*>(&c); mask && !_parts.mask) _parts.mask = Ref<Mask>(mask);
    if (auto* rectMask = dynamic_cast<RectMask2D*>(&c); rectMask && !_parts.rectMask)
        _parts.rectMask = Ref<RectMask2D>(rectMask);
    if (auto* element = dynamic_cast<LayoutElement*>(&c); element && !_parts.layoutElement)
        _parts.layoutElement = Ref<LayoutElement>(element);
    if (auto* group = dynamic_cast<CanvasGroup*>(&c)) {
        bool known = false;
        for (auto& g : _parts.groups) known = known || g.Get() == group;
        if (!known) _parts.groups.emplace_back(group);
    }
    if (auto* controller = dynamic_cast<ILayoutController*>(&c); controller && once(_parts.controllers))
        _parts.controllers.emplace_back(Ref<Component>(&c), controller);
    if (auto* element = dynamic_cast<ILayoutElement*>(&c); element && once(_parts.elements))
        _parts.elements.emplace_back(Ref<Component>(&c), element);
}

void RectTransform::DetachPart(const Component& c) {
    MarkLayoutDirty();
    // Entries whose component no longer exists are swept out along with the one leaving.
    auto same = [&c](const auto& ref) {
        return !ref || static_cast<const void*>(ref.Get()) == static_cast<const void*>(&c);
    };
    if (_parts.graphic.Get() == &c) _parts.graphic = nullptr;
    if (_parts.canvas.Get() == &c) _parts.canvas = nullptr;
    if (_parts.mask.Get() == &c) _parts.mask = nullptr;
    if (_parts.rectMask.Get() == &c) _parts.rectMask = nullptr;
    if (_parts.layoutElement.Get() == &c) _parts.layoutElement = nullptr;
    std::erase_if(_parts.groups, same);
    std::erase_if(_parts.controllers, [&](const auto& e) { return same(e.first); });
    std::erase_if(_parts.elements, [&](const auto& e) { return same(e.first); });
}

RectTransform* RectTransform::parentRectTransform() const {
    const Transform* parent = transform().parent();
    if (!parent) return nullptr;
    // The cached answer holds only while the parent is the same and its rect transform was found
    // and still lives. A parent without one is searched again on each call, so one added later is
    // noticed.
    if (parent == _parentSeen && _parentRectTransform) return _parentRectTransform.Get();
    _parentSeen = parent;
    _parentRectTransform = Ref<RectTransform>(parent->gameObject().GetComponent<RectTransform>());
    return _parentRectTransform.Get();
}

Rect RectTransform::parentRect() const {
    RectTransform* parent = parentRectTransform();
    return parent ? parent->rect() : Rect();
}

// With a parent from 0 to 200, anchors 0.25 and 0.75 and pivot 0.5, the reference is 200 × (0.25 +
// 0.5 × 0.5) = 100.
glm::vec2 RectTransform::AnchorReference(const Rect& parent) const {
    return parent.min() + parent.size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

Rect RectTransform::rect() const {
    // The rect depends on this object's settings and its ancestors'; their changes bump the
    // generation, and reparenting anything above bumps the transform's version.
    const std::uint64_t version = transform().version();
    if (_cachedGeneration == _rectGeneration && _cachedVersion == version) return _cachedRect;
    // Asking for the parent's rect climbs the ancestors until a cached one is valid. With a parent
    // 200 wide, anchors 0 and 1, sizeDelta −20 and pivot 0.5, the width is 180 and x runs from −90
    // to 90.
    glm::vec2 size = parentRect().size() * (_anchorMax - _anchorMin) + _sizeDelta;
    _cachedRect = Rect(-_pivot * size, size);
    _cachedGeneration = _rectGeneration;
    _cachedVersion = version;
    return _cachedRect;
}

// Measured from the reference last applied, not from the current anchors, so the value stays the
// same across a change of anchors, pivot or parent until Place runs.
glm::vec2 RectTransform::anchoredPosition() const { return glm::vec2(transform().localPosition()) - _appliedReference; }

// Writes the local position for an anchored position and records the parent rect and reference it
// was worked out against; Refresh and anchoredPosition() depend on these two records. The local z
// is left as it was.
void RectTransform::Place(glm::vec2 anchored) {
    _placed = true;
    _appliedParentRect = parentRect();
    glm::vec2 reference = AnchorReference(_appliedParentRect);
    glm::vec3 local = transform().localPosition();
    glm::vec3 wanted(anchored + reference, local.z);
    // Stored even when the local position does not change, or anchoredPosition() would go on
    // subtracting the old reference.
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
    // The argument is read against the old reference before Place stores the new one, which is how
    // the anchored position survives the parent's change.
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
    // Must come before RefreshChildren: the children compare this object's rect with the one they
    // last applied, and a stale cached rect would make them stop early.
    RectsChanged();
    Place(anchored);
    RefreshChildren();
}

void RectTransform::SetPivot(glm::vec2 value) {
    if (value == _pivot) return;
    glm::vec2 anchored = anchoredPosition();
    _pivot = value;
    RectsChanged();
    Place(anchored);
    RefreshChildren();
}

// The size plays no part in the anchor reference, so the pivot point stays put, the rectangle
// grows around it and no Place is needed.
void RectTransform::SetSizeDelta(glm::vec2 value) {
    if (value == _sizeDelta) return;
    _sizeDelta = value;
    RectsChanged();
    RefreshChildren();
}

// Moves the lower-left corner and leaves the upper-right one. With pivot 0.5, anchored position 0
// and sizeDelta 100, going from −50 to −70 gives offset −20, position −10 and sizeDelta 120, so
// the upper corner stays at −10 + 60 = 50.
void RectTransform::SetOffsetMin(glm::vec2 value) {
    glm::vec2 offset = value - offsetMin();
    glm::vec2 anchored = anchoredPosition() + offset * (glm::vec2(1.0f) - _pivot);
    _sizeDelta -= offset;
    RectsChanged();
    Place(anchored);
    RefreshChildren();
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    glm::vec2 offset = value - offsetMax();
    // The counterpart of SetOffsetMin: the pivot moves by its own share of the offset, which holds
    // the lower-left corner still.
    glm::vec2 anchored = anchoredPosition() + offset * _pivot;
    _sizeDelta += offset;
    RectsChanged();
    Place(anchored);
    RefreshChildren();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    glm::vec2 delta = _sizeDelta;
    // The size rule solved for sizeDelta: to be 150 long in a parent of 200 with anchors 0 and 1,
    // it becomes −50.
    delta[i] = size - parentRect().size()[i] * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool farEdge = edge == Edge::Top || edge == Edge::Right;
    glm::vec2 anchored = anchoredPosition();
    glm::vec2 min = _anchorMin, max = _anchorMax;
    // Both anchors meet on the chosen edge, so sizeDelta on this axis is the full size. The other
    // axis keeps its anchors, size and position.
    min[i] = max[i] = farEdge ? 1.0f : 0.0f;
    _anchorMin = min;
    _anchorMax = max;
    _sizeDelta[i] = size;
    RectsChanged();
    // The pivot's distance from the edge, negative when measured from the far one: inset 10, size
    // 50 and pivot 0.5 give −35 from the right and 35 from the left.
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

// Grows a box over all four corners, so a rotated or mirrored object still yields a rectangle with
// min below max.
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
