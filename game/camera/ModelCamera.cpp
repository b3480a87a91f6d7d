/*
 * Moves a pivot and its camera towards a target pose, frame by frame or at once. AnimateCamera
 * stores the target and starts a routine that calls Advance each frame until HasArrived agrees.
 * Orbit and Zoom stop that routine and move the rig directly but leave the target alone, which is
 * what lets ReturnToAuthoredPose glide back.
 */
#include "game/camera/ModelCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/model/Smoothing.h"

namespace Kestrum::ApplicationState::GameState::Camera {

using Model::SmoothDamp;

// Only the base component and the rig settings are copied, so the copy starts with zero velocities
// and no handle to the other rig's animation.
ModelCamera::ModelCamera(const ModelCamera& other) : Component(other), ModelCameraRigSettings(other) {}

void ModelCamera::VisitReferences(Engine::ReferenceVisitor& references) { references(camera); }

Engine::Transform* ModelCamera::CameraTransform() const { return camera ? &camera->transform() : nullptr; }

void ModelCamera::AnimateCamera(const ModelCameraSettings& settings) {
    AnimateCamera(ModelCameraPose{settings.Position(), settings.RotationX(), settings.Distance()});
}

Engine::RoutineHandle ModelCamera::AnimateCamera(const ModelCameraPose& pose) {
    // The target must be stored before StartRoutine, because the routine can take its first step
    // inside that call and reads the target there.
    _settingsToLerp = pose;
    _orbited = false;
    if (_animation.IsValid()) StopRoutine(_animation);
    _animation = {};
    Engine::RoutineHandle handle = StartRoutine(AnimationRoutine());
    // A routine that arrived within its first step holds no handle.
    _animation = handle.IsRunning() ? handle : Engine::RoutineHandle();
    return _animation;
}

void ModelCamera::SetPose(const ModelCameraPose& pose) {
    if (_animation.IsValid()) StopRoutine(_animation);
    _animation = {};
    _settingsToLerp = pose;
    _orbited = false;
    SetPostiion(pose.position);
    SetRotationX(pose.rotationX);
    SetDistance(pose.distance);
    // Leftover velocity would otherwise push the next glide away from a rig that should be at
    // rest.
    _rotationVelocity = _positionVelocity = _cameraVelocity = glm::vec3(0.0f);
}

bool ModelCamera::HasArrived(const ModelCameraPose& pose) const {
    const Engine::Transform& pivot = transform();
    // Squared lengths are compared, so 0.001 allows an offset of about 0.03 units. The rotation
    // test covers yaw too, so an orbited rig has not arrived until its yaw is back near zero.
    glm::vec3 d = pivot.localPosition() - pose.position;
    if (glm::dot(d, d) > 0.001f) return false;
    if (Model::QuaternionAngle(pivot.localRotation(), Engine::EulerToQuat({pose.rotationX, 0.0f, 0.0f})) > 0.1f)
        return false;
    if (const Engine::Transform* cam = CameraTransform()) {
        glm::vec3 c = cam->localPosition() - glm::vec3(0.0f, 0.0f, -pose.distance);
        if (glm::dot(c, c) > 0.001f) return false;
    }
    return true;
}

Engine::Routine ModelCamera::AnimationRoutine() {
    // The test comes before the step, so a rig already at the target ends without moving.
    while (!HasArrived(_settingsToLerp)) {
        Advance(Engine::Time::deltaTime());
        co_await Engine::NextFrame();
    }
    _animation = {};
}

void ModelCamera::Advance(float deltaTime) {
    Engine::Transform& pivot = transform();
    pivot.SetLocalPosition(
        SmoothDamp(pivot.localPosition(), _settingsToLerp.position, _positionVelocity, positionLerpSpeed, deltaTime));
    // The target has zero yaw and roll, so a glide also undoes the yaw an orbit added.
    pivot.SetLocalRotation(SmoothDampAngles(pivot.localRotation(),
                                            Engine::EulerToQuat({_settingsToLerp.rotationX, 0.0f, 0.0f}),
                                            _rotationVelocity, distanceLerpSpeed, deltaTime));
    if (Engine::Transform* cam = CameraTransform())
        cam->SetLocalPosition(SmoothDamp(cam->localPosition(), glm::vec3(0.0f, 0.0f, -_settingsToLerp.distance),
                                         _cameraVelocity, distanceLerpSpeed, deltaTime));
}

glm::quat ModelCamera::SmoothDampAngles(const glm::quat& current, const glm::quat& target, glm::vec3& velocity,
                                        float smoothTime, float deltaTime) {
    glm::vec3 from = Engine::QuatToEuler(current);
    glm::vec3 to = Engine::QuatToEuler(target);
    glm::vec3 result;
    for (int axis = 0; axis < 3; ++axis) {
        float d = to[axis] - from[axis];
        // Wraps the difference into 0 to 360, then takes the shorter way: from 350 to 10 gives
        // -340, wrapped to 20, so the axis heads for 370; from 10 to 350 gives 340, which becomes
        // -20.
        d = std::clamp(d - std::floor(d / 360.0f) * 360.0f, 0.0f, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        result[axis] = SmoothDamp(from[axis], from[axis] + d, velocity[axis], smoothTime, deltaTime);
    }
    return Engine::EulerToQuat(result);
}

void ModelCamera::Orbit(float yawDegrees, float pitchDegrees) {
    if (_animation.IsValid()) StopRoutine(_animation);
    _animation = {};
    _rotationVelocity = glm::vec3(0.0f);
    glm::vec3 euler = Engine::QuatToEuler(transform().localRotation());
    float pitch = std::remainder(euler.x, 360.0f);  // signed, so that the limits read naturally
    const float authored = std::remainder(_settingsToLerp.rotationX, 360.0f);
    // Including the authored pitch keeps the first drag from snapping the view: with an authored
    // pitch of 85 and a maximum of 80, the range reaches 85.
    const float low = std::min(minOrbitPitch, authored), high = std::max(maxOrbitPitch, authored);
    pitch = std::clamp(pitch + pitchDegrees, low, high);
    transform().SetLocalRotation(Engine::EulerToQuat({pitch, euler.y + yawDegrees, 0.0f}));
    _orbited = true;
}

void ModelCamera::Zoom(float factor) {
    // Written as a negation so that NaN is rejected along with zero and negative factors.
    if (!(factor > 0.0f)) return;
    if (_animation.IsValid()) StopRoutine(_animation);
    _animation = {};
    _cameraVelocity = glm::vec3(0.0f);
    // The limits scale with the target distance, not the current one, so repeated zooms cannot
    // drift past them: a target of 10 with the default shares allows 5.5 to 16. The floor of 0.01
    // keeps the lower limit below the upper one.
    const float authored = std::max(_settingsToLerp.distance, 0.01f);
    SetDistance(std::clamp(Distance() * factor, authored * minZoom, authored * maxZoom));
    _orbited = true;
}

void ModelCamera::ReturnToAuthoredPose() {
    // AnimateCamera clears the flag, so calling this again during the glide back does not restart
    // it.
    if (_orbited) AnimateCamera(_settingsToLerp);
}

float ModelCamera::Yaw() const { return std::remainder(Engine::QuatToEuler(transform().localRotation()).y, 360.0f); }

glm::vec3 ModelCamera::Postiion() const { return transform().localPosition(); }

void ModelCamera::SetPostiion(const glm::vec3& position) { transform().SetLocalPosition(position); }

float ModelCamera::RotationX() const {
    float x = Engine::QuatToEuler(transform().localRotation()).x;
    // fmod keeps the sign, so -30 stays -30 here and the next line turns it into 330.
    x = std::fmod(x, 360.0f);
    return x < 0.0f ? x + 360.0f : x;
}

void ModelCamera::SetRotationX(float degrees) {
    // Yaw and roll are set to zero as well, which drops any yaw from an orbit.
    transform().SetLocalRotation(Engine::EulerToQuat({degrees, 0.0f, 0.0f}));
}

float ModelCamera::Distance() const {
    const Engine::Transform* cam = CameraTransform();
    // The camera sits on the pivot's negative z axis, so a local z of -10 reads as distance 10.
    return cam ? -cam->localPosition().z : 0.0f;
}

void ModelCamera::SetDistance(float distance) {
    if (Engine::Transform* cam = CameraTransform()) cam->SetLocalPosition({0.0f, 0.0f, -distance});
}

}  // namespace Kestrum::ApplicationState::GameState::Camera
