/*
 * Moves a content rectangle behind a viewport by dragging, gliding and springing back.
 * UpdateBounds measures both in the viewport's space, and CalculateOffset tells from those bounds
 * how far the content has left its range, so bounds must be fresh before an offset is asked for.
 * OnBeginDrag and OnDrag place the content directly; LateUpdate takes over once the drag ends,
 * using the velocity it estimated while the drag went on. LateUpdate also compares against the
 * snapshot of UpdatePrevData and raises onValueChanged when something differs.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SmoothDamp.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Kestrum::Engine {
namespace {

// Turns an overshoot into a smaller one that approaches the view size without reaching it: 50 past
// the edge of a view of 100 gives (1 − 1 / 1.275) × 100, about 21.6. The sign is kept.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - (1.0f / ((std::abs(overStretching) * 0.55f / viewSize) + 1.0f))) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

}  // namespace

ScrollRect::ScrollRect(const ScrollRect& o) : Component(o), ScrollRectSettings(o) {}

void ScrollRect::VisitReferences(ReferenceVisitor& references) { references(_content, _viewport); }

void ScrollRect::Awake() { RectTransform::Of(gameObject()); }

RectTransform* ScrollRect::viewport() const {
    if (_viewport) return _viewport.Get();
    return &RectTransform::Of(gameObject());
}

void ScrollRect::SetContent(RectTransform* content) {
    _content = Ref<RectTransform>(content);
    // The old snapshot belongs to the previous content; taking a new one here keeps the swap
    // itself from counting as a scroll.
    _hasPrev = false;
    if (content && isActiveAndEnabled()) UpdatePrevData();
}

void ScrollRect::UpdatePrevData() {
    if (!_content) {
        _hasPrev = false;
        return;
    }
    UpdateBounds();
    _prevViewBounds = _viewBounds;
    _prevContentBounds = _contentBounds;
    _prevPosition = _content->anchoredPosition();
    _hasPrev = true;
}

void ScrollRect::OnEnable() { UpdatePrevData(); }

void ScrollRect::OnDisable() {
    // A drag cut off by disabling must not go on, nor the content glide, when the object is
    // enabled again.
    _dragging = false;
    _velocity = glm::vec2(0.0f);
}

void ScrollRect::UpdateBounds() const {
    RectTransform* view = viewport();
    Rect v = view->rect();
    _viewBounds = {v.min(), v.max()};
    RectTransform* content = _content.Get();
    if (!content) {
        _contentBounds = Bounds{};
        return;
    }
    // The content's corners in the viewport's space.
    const glm::mat4 toView = view->transform().worldToLocalMatrix() * content->transform().localToWorldMatrix();
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const glm::vec3& c : content->GetLocalCorners()) {
        glm::vec2 p(toView * glm::vec4(c, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Content smaller than the view behaves as if it filled the view, placed by its pivot.
    glm::vec2 size = hi - lo, center = (lo + hi) * 0.5f;
    const glm::vec2 excess = _viewBounds.size() - size;
    const glm::vec2 pivot = content->pivot();
    for (int a = 0; a < 2; ++a) {
        if (excess[a] > 0.0f) {
            // Puts the padded box over the view: in a view from 0 to 100, content from 60 to 100
            // with pivot 1 has centre 80 and excess 60, so the centre becomes 50 and the box 0 to
            // 100.
            center[a] -= excess[a] * (pivot[a] - 0.5f);
            size[a] = _viewBounds.size()[a];
        }
    }
    _contentBounds = {center - size * 0.5f, center + size * 0.5f};
}

// The correction that brings the content back into range if it were first moved by `delta`; zero
// when it is in range. With a view from 0 to 100 and content from 0 to 300, a delta of 20 opens a
// gap on the left and gives −20.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted) return offset;
    glm::vec2 min = _contentBounds.min, max = _contentBounds.max;
    if (horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        float maxOffset = _viewBounds.max.x - max.x, minOffset = _viewBounds.min.x - min.x;
        // UpdateBounds makes the content at least as large as the view, so a gap can open on one
        // side only. The small tolerance keeps rounding errors from counting as a gap.
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        min.y += delta.y;
        max.y += delta.y;
        float maxOffset = _viewBounds.max.y - max.y, minOffset = _viewBounds.min.y - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    RectTransform* content = _content.Get();
    if (!content) return;
    glm::vec2 current = content->anchoredPosition();
    // An axis that may not scroll keeps its present position, whatever the caller worked out for
    // it.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    UpdateBounds();
    float contentSize = _contentBounds.size()[axis], viewSize = _viewBounds.size()[axis];
    // Content that fits leaves nothing to divide by, so the answer is one end or the other.
    if (contentSize <= viewSize + 0.0001f) return _viewBounds.min[axis] > _contentBounds.min[axis] ? 1.0f : 0.0f;
    // 0 when the lower edges meet, 1 when the upper ones do: a view from 0 to 100 over content
    // from −50 to 250 gives 50 / 200 = 0.25.
    return (_viewBounds.min[axis] - _contentBounds.min[axis]) / (contentSize - viewSize);
}

float ScrollRect::horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedOnAxis(1); }

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = _content.Get();
    if (!content) return;
    UpdateBounds();
    float hiddenLength = _contentBounds.size()[axis] - _viewBounds.size()[axis];
    // The inverse of NormalizedOnAxis: 0.25 with 200 hidden puts the content's lower edge 50 below
    // the view's.
    float contentMin = _viewBounds.min[axis] - value * hiddenLength;
    glm::vec2 position = content->anchoredPosition();
    float newPosition = position[axis] + contentMin - _contentBounds.min[axis];
    if (std::abs(position[axis] - newPosition) > 0.01f) {
        position[axis] = newPosition;
        content->SetAnchoredPosition(position);
        // A glide still under way would carry the content off the position just set.
        _velocity[axis] = 0.0f;
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // Pressing on a gliding list stops it, even if no drag follows.
    _velocity = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !_content) return;
    UpdateBounds();
    _pointerStartLocal = glm::vec2(0.0f);
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewport(), e.position, _pointerStartLocal);
    _contentStartPosition = _content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!_dragging || e.button != PointerButton::Left || !isActiveAndEnabled() || !_content) return;
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewport(), e.position, local)) return;
    UpdateBounds();
    // Worked out from the start of the drag, not from the last event, so edge corrections do not
    // add up and the content meets the pointer again on the way back.
    glm::vec2 position = _contentStartPosition + (local - _pointerStartLocal);
    // The bounds were measured at the current position, so the delta must be counted from there.
    glm::vec2 offset = CalculateOffset(position - _content->anchoredPosition());
    // This stops the content right at the edge; the elastic case below then lets it out again by
    // the reduced amount.
    position += offset;
    if (movementType == MovementType::Elastic) {
        // Past the edge the content follows the finger less and less.
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, _viewBounds.size().x);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, _viewBounds.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    _dragging = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* content = _content.Get();
    if (!content) return;
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    // While dragging, the pointer alone decides the position. Without an offset or velocity there
    // is nothing to move.
    if (!_dragging && dt > 0.0f && (offset != glm::vec2(0.0f) || _velocity != glm::vec2(0.0f))) {
        glm::vec2 position = content->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
                float speed = _velocity[a];
                position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
                // Speeds under one unit per second are dropped, so the motion comes to an end
                // instead of creeping on.
                if (std::abs(speed) < 1.0f) speed = 0.0f;
                _velocity[a] = speed;
            } else if (inertia) {
                // The rate is the share of speed left after one second, which makes the slowdown
                // independent of frame length: at 0.25, half a second leaves half.
                _velocity[a] *= std::pow(decelerationRate, dt);
                if (std::abs(_velocity[a]) < 1.0f) _velocity[a] = 0.0f;
                position[a] += _velocity[a] * dt;
            } else {
                _velocity[a] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Checked before the content is moved, so a fast glide ends at the edge and is not
            // seen beyond it.
            glm::vec2 clampOffset = CalculateOffset(position - content->anchoredPosition());
            position += clampOffset;
        }
        SetContentAnchoredPosition(position);
    }
    if (_dragging && inertia && dt > 0.0f) {
        glm::vec2 newVelocity = (content->anchoredPosition() - _prevPosition) / dt;
        // Blending evens out jerky pointer movement: a frame of 0.02 s takes 20% of the new
        // velocity, and from 0.1 s on it replaces the old one.
        _velocity = glm::mix(_velocity, newVelocity, std::min(1.0f, dt * 10.0f));
    }
    if (!_hasPrev) {
        UpdatePrevData();
    } else if (_viewBounds != _prevViewBounds || _contentBounds != _prevContentBounds ||
               content->anchoredPosition() != _prevPosition) {
        // The snapshot is taken before the event, so a handler that moves the content is noticed
        // by the next LateUpdate.
        UpdatePrevData();
        onValueChanged.Raise(normalizedPosition());
    }
}

}  // namespace Kestrum::Engine
