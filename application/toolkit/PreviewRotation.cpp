/*
 * Each frame Update reads the pointer, turns the target by the drag, and on release turns the last
 * motion into a spin. After that come auto-rotation, the decay of the spin and the return to rest,
 * which all wait while a drag is on. The times of release decide when auto-rotation resumes and
 * when the return begins. Start must run before Reset or the return, since it records the rest
 * rotation they use.
 */
#include "application/toolkit/PreviewRotation.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"

namespace Kestrum::Toolkit {

Engine::Transform& PreviewRotation::Target() const {
    return _horizontalTarget ? *_horizontalTarget.Get() : transform();
}

void PreviewRotation::Turn(float degrees) { Target().Rotate({0.0f, degrees, 0.0f}, true); }

bool PreviewRotation::PressStartsDrag(glm::vec2 pointer) const {
    if (!pressArea) return true;
    auto* events = Engine::EventSystem::current();
    if (!events) return false;
    Engine::GameObject* hit = events->Raycast(pointer).gameObject.Get();
    // The hit is often a child of the press area, such as a picture inside it, so the walk goes up
    // the parents until it meets the area or runs out.
    for (Engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == pressArea.Get()) return true;
    return false;
}

void PreviewRotation::Start() { _restRotation = Target().localRotation(); }

void PreviewRotation::Reset() {
    _dragging = false;
    _rotationForce = glm::vec2(0.0f);
    Target().SetLocalRotation(_restRotation);
}

void PreviewRotation::EnableAutoRotate(float startDelaySec) {
    // A second call restarts the wait; otherwise the older routine would switch rotation on too
    // early.
    if (_autoRotateRoutine.IsRunning()) StopRoutine(_autoRotateRoutine);
    // Without a delay, or on an inactive component, auto-rotation is switched on at once instead
    // of through a routine.
    if (startDelaySec <= 0.0f || !isActiveAndEnabled()) {
        _autoRotate = true;
        return;
    }
    _autoRotateRoutine = StartRoutine(AutoRotateAfter(startDelaySec));
}

Engine::Routine PreviewRotation::AutoRotateAfter(float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    _autoRotate = true;
}

void PreviewRotation::Update() {
    using Engine::Input;
    const float dt = Engine::Time::deltaTime();
    const float now = static_cast<float>(Engine::Time::time());
    const float screenWidth = static_cast<float>(std::max(1, Engine::Screen::width()));
    const glm::vec2 pointer(Input::mousePosition());

    if (Input::GetMouseButtonDown(0) && PressStartsDrag(pointer)) {
        _dragging = true;
        _lastDragVelocity = glm::vec2(0.0f);
        _prevDraggingPosition = pointer;
    } else if (_dragging && Input::GetMouseButton(0)) {
        // Measured in screen widths, so a swipe turns the model equally at any resolution: a
        // quarter of the width gives 0.25 * 240 = 60 degrees.
        const glm::vec2 moved = (pointer - _prevDraggingPosition) / screenWidth;
        Turn(-moved.x * dragMultiplier);
        // A frame of zero length has no speed; the test avoids a division by zero.
        _lastDragVelocity = dt > 0.0f ? moved / dt : glm::vec2(0.0f);
        _prevDraggingPosition = pointer;
    } else if (_dragging && !Input::GetMouseButton(0)) {
        // A finger lifts where it last was: the flick is the motion of the release frame, or of
        // the last frame of the drag when the release frame has none.
        const glm::vec2 moved = (pointer - _prevDraggingPosition) / screenWidth;
        const glm::vec2 velocity = moved != glm::vec2(0.0f) && dt > 0.0f ? moved / dt : _lastDragVelocity;
        // Half a screen width per second becomes a spin of 0.5 * 240 * 1 = 120 degrees per second.
        _rotationForce = velocity * dragMultiplier * releaseForceMultiplier;
        _lastDragVelocity = glm::vec2(0.0f);
        _dragging = false;
        _releaseDragTime = now;
        if (_autoRotate) _autoRotateStopTime = now;
    }

    if (_autoRotate && !_dragging && now - _autoRotateStopTime > autoRotateTimeoutAfterDrag) Turn(autoRotateSpeed * dt);

    // A press in mid-spin holds the old spin still; the release then overwrites it.
    if (_dragging) return;
    if (glm::dot(_rotationForce, _rotationForce) > 0.0001f) {
        Turn(-_rotationForce.x * dt);
        // At 5 per second, a 0.02 s frame takes off a tenth of the spin. The clamp keeps a frame
        // longer than 0.2 s from reversing it.
        _rotationForce = glm::mix(_rotationForce, glm::vec2(0.0f), std::clamp(forceSlowDown * dt, 0.0f, 1.0f));
    } else if (now - _releaseDragTime > 2.0f && !_autoRotate) {
        // Reached once the spin is spent, two seconds after the release. The release time starts
        // at -1000, so a model that was never dragged doesn't wait.
        Engine::Transform& target = Target();
        target.SetLocalRotation(
            glm::slerp(target.localRotation(), _restRotation, std::clamp(returnSpeed * dt, 0.0f, 1.0f)));
    }
}

}  // namespace Kestrum::Toolkit
