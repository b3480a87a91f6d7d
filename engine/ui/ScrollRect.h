#pragma once
// Scrolls a content rect inside a viewport by dragging, with inertia after the release and an
// elastic (or clamped) edge. The normalized position is 0 .. 1 per axis: x 0 shows the left end
// of the content, y 0 the bottom end, y 1 the top (where a list starts).
#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventHandlers.h"

namespace Kestrum::Engine {

class RectTransform;

/// Settings of ScrollRect: what a copy made by Instantiate keeps.
class ScrollRectSettings {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the elastic edge takes to spring back (about).
    float elasticity = 0.1f;
    bool inertia = true;
    /// Velocity left after one second of coasting.
    float decelerationRate = 0.135f;

protected:
    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
};

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public ScrollRectSettings {
public:
    ScrollRect() = default;
    /// Copies the settings; listeners stay with the original.
    ScrollRect(const ScrollRect& other);

    RectTransform* content() const { return _content.Get(); }
    void SetContent(RectTransform* content);
    /// The visible area; this object's rect when none is set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = Ref<RectTransform>(viewport); }

    glm::vec2 velocity() const { return _velocity; }
    void SetVelocity(glm::vec2 v) { _velocity = v; }
    void StopMovement() { _velocity = glm::vec2(0.0f); }

    glm::vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(glm::vec2 value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    /// Raised with the normalized position whenever the content moved.
    Event<glm::vec2> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void VisitReferences(ReferenceVisitor& references) override;

private:
    struct Bounds {
        glm::vec2 min{0.0f}, max{0.0f};
        glm::vec2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    void UpdateBounds() const;
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentAnchoredPosition(glm::vec2 position);
    void SetNormalizedPosition(float value, int axis);
    float NormalizedOnAxis(int axis) const;
    /// Remembers where things are, so that the next LateUpdate can tell a change.
    void UpdatePrevData();

    glm::vec2 _velocity{0.0f};
    bool _dragging = false;
    glm::vec2 _pointerStartLocal{0.0f};
    glm::vec2 _contentStartPosition{0.0f};
    mutable Bounds _viewBounds, _contentBounds;
    Bounds _prevViewBounds, _prevContentBounds;
    glm::vec2 _prevPosition{0.0f};
    bool _hasPrev = false;
};

}  // namespace Kestrum::Engine
