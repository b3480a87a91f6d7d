#pragma once
// Turns a preview model about its vertical axis: dragging turns it, a flick keeps it spinning and
// slowing down, and after a while it settles back to rest or, when auto-rotation is on, turns
// slowly by itself once the player has let go for a few seconds.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class Transform;
}

namespace Kestrum::Toolkit {

class PreviewRotation final : public Engine::Component {
public:
    PreviewRotation() = default;
    PreviewRotation(const PreviewRotation& other) = default;

    /// The transform that turns (this object's when unset).
    Engine::Ref<Engine::Transform> _horizontalTarget;
    /// When set, only a press that lands on this UI object (or on one inside it) turns the target:
    /// presses on the screen's buttons leave it alone.
    Engine::Ref<Engine::GameObject> pressArea;
    float dragMultiplier = 240.0f;
    float forceSlowDown = 5.0f;
    float releaseForceMultiplier = 1.0f;
    float returnSpeed = 10.0f;
    float autoRotateTimeoutAfterDrag = 3.0f;
    float autoRotateSpeed = 25.0f;

    /// Stops dragging, drops the spin and puts the target at rest.
    void Reset();
    /// Switches auto-rotation on after `startDelaySec` seconds.
    void EnableAutoRotate(float startDelaySec);

    bool IsDragging() const { return _dragging; }
    bool IsAutoRotating() const { return _autoRotate; }
    /// The spin left by a flick, in degrees per second along the pointer's motion (x turns the model).
    glm::vec2 RotationForce() const { return _rotationForce; }

    void Start() override;
    void Update() override;

private:
    Engine::Transform& Target() const;
    bool PressStartsDrag(glm::vec2 pointer) const;
    void Turn(float degrees);
    Engine::Routine AutoRotateAfter(float seconds);

    bool _dragging = false;
    glm::vec2 _prevDraggingPosition{0.0f};
    glm::vec2 _rotationForce{0.0f};
    /// The pointer's motion in the drag's last frame, in screen widths per second.
    glm::vec2 _lastDragVelocity{0.0f};
    bool _autoRotate = false;
    float _releaseDragTime = -1000.0f;
    float _autoRotateStopTime = -1000.0f;
    Engine::RoutineHandle _autoRotateRoutine;
    /// The target's local rotation when the component first ran: where it settles back to.
    glm::quat _restRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Kestrum::Toolkit
