#pragma once
// Critically damped smoothing and rotation helpers with the conventions of component engines.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Kestrum::ApplicationState::GameState::Model {

/// The standard smooth-damp spring: moves `current` towards `target` in about `smoothTime`
/// without overshoot; `velocity` carries the state between calls. No speed limit.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime, float deltaTime);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

/// The angle between two rotations in degrees (0 when they are within float precision).
float QuaternionAngle(const glm::quat& a, const glm::quat& b);

/// Normalised linear blend along the shorter arc; `t` is not clamped.
glm::quat LerpUnclamped(const glm::quat& a, const glm::quat& b, float t);

}  // namespace Kestrum::ApplicationState::GameState::Model
