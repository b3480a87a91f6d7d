/*
 * Maps a pointer position to a value and the value back to the anchors of the fill and handle. A
 * press or drag goes through UpdateDrag to a fraction along the track, then SetNormalizedValue and
 * Set, which clamps, stores, redraws and notifies in that order. Listeners therefore see the new
 * value and visuals already in place.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Kestrum::Engine {

Slider::Slider(const Slider& o) : Selectable(o), SliderSettings(o) {}

void Slider::VisitReferences(ReferenceVisitor& references) {
    // The base class visits the target graphic, which would be left out without this call.
    Selectable::VisitReferences(references);
    references(_fillRect, _handleRect);
}

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = Ref<RectTransform>(rect);
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect = Ref<RectTransform>(rect);
    UpdateVisuals();
}
void Slider::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}
void Slider::SetMinValue(float value) {
    _minValue = value;
    Set(_value, true);
    // Needed even when Set returns early: a value of 5 in 0 .. 10 sits at 0.5, but at 0.25 once
    // the maximum is 20.
    UpdateVisuals();
}
void Slider::SetMaxValue(float value) {
    _maxValue = value;
    Set(_value, true);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool value) {
    _wholeNumbers = value;
    Set(_value, true);
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // The limits may be given in either order; std::clamp needs the lower one first.
    float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
    v = std::clamp(v, lo, hi);
    if (_wholeNumbers) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero, so an empty range counts as the start.
    if (std::abs(_maxValue - _minValue) < 1e-6f) return 0.0f;
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(_minValue + (_maxValue - _minValue) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::Set(float value, bool notify) {
    float v = ClampValue(value);
    if (v == _value) return;
    _value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Raise(_value);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Written directly instead of through Set, so enabling does not raise onValueChanged.
    _value = ClampValue(_value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float t = normalizedValue();
    if (RectTransform* fill = _fillRect.Get()) {
        Image* image = fill->GetComponent<Image>();
        if (image && image->type() == Image::Type::Filled) {
            image->SetFillAmount(t);
        } else {
            glm::vec2 min(0.0f), max(1.0f);
            // A reversed fill grows from the far end: t = 0.25 spans the anchors 0.75 .. 1.
            if (reversed())
                min[a] = 1.0f - t;
            else
                max[a] = t;
            fill->SetAnchors(min, max);
        }
    }
    if (RectTransform* handle = _handleRect.Get()) {
        glm::vec2 min(0.0f), max(1.0f);
        // Equal anchors pin the handle to a point along the axis, while it still spans 0 .. 1
        // across it.
        min[a] = max[a] = reversed() ? 1.0f - t : t;
        handle->SetAnchors(min, max);
    }
}

bool Slider::MayDrag(const PointerEventData& e) const {
    return isActiveAndEnabled() && IsInteractable() && e.button == PointerButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // The track is the parent of the handle, or else the parent of the fill; with neither,
    // dragging does nothing.
    RectTransform* area = _handleRect ? _handleRect->parentRectTransform() : nullptr;
    if (!area && _fillRect) area = _fillRect->parentRectTransform();
    if (!area) return;
    Rect r = area->rect();
    const int a = axis();
    if (r.size()[a] <= 0.0f) return;
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, local)) return;
    local -= r.position();
    // With a track 200 long, a point 150 from its start and a grip offset of 10, t is 0.7, or 0.3
    // when reversed.
    float t = std::clamp((local - _offset)[a] / r.size()[a], 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!MayDrag(e)) return;
    Selectable::OnPointerDown(e);
    // Clears the grip of an earlier press, so a press on the track brings the value right to the
    // pointer.
    _offset = glm::vec2(0.0f);
    // Pressing the handle keeps the grip where it was taken, so the value does not jump.
    if (RectTransform* handle = _handleRect.Get();
        handle && RectTransformUtility::RectangleContainsScreenPoint(*handle, e.position)) {
        glm::vec2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, e.position, local))
            _offset = local - handle->rect().center();
    } else {
        UpdateDrag(e);
    }
}

void Slider::OnDrag(PointerEventData& e) {
    // Checked on each drag event, so a slider disabled halfway through a drag stops following.
    if (MayDrag(e)) UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace Kestrum::Engine
