#pragma once
// A value between minValue and maxValue picked by pressing or dragging along the slider. The
// fill rect stretches from the start to the value (or, when it holds a Filled image, that image
// fills to it) and the handle rect sits at the value.
#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"

namespace Kestrum::Engine {

class RectTransform;

/// Settings of Slider: what a copy made by Instantiate keeps.
class SliderSettings {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

protected:
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    Direction _direction = Direction::LeftToRight;
    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
};

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler, public SliderSettings {
public:
    Slider() = default;
    /// Copies the settings; listeners stay with the original.
    Slider(const Slider& other);

    RectTransform* fillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);
    Direction direction() const { return _direction; }
    void SetDirection(Direction direction);
    float minValue() const { return _minValue; }
    void SetMinValue(float value);
    float maxValue() const { return _maxValue; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool value);
    float value() const { return _value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    /// 0 .. 1 between min and max.
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    Event<float> onValueChanged;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnEnable() override;
    void VisitReferences(ReferenceVisitor& references) override;

private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    bool MayDrag(const PointerEventData& eventData) const;
    int axis() const { return (_direction == Direction::LeftToRight || _direction == Direction::RightToLeft) ? 0 : 1; }
    bool reversed() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }

    glm::vec2 _offset{0.0f};
};

}  // namespace Kestrum::Engine
