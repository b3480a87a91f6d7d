#pragma once
// Critically damped smoothing and rotation helpers with the conventions of component engines.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SmoothDamp.h"

namespace Kestrum::ApplicationState::GameState::Model {

using Engine::SmoothDamp;

/// The angle between two rotations in degrees (0 when they are within float precision).
float QuaternionAngle(const glm::quat& a, const glm::quat& b);

/// Normalised linear blend along the shorter arc; `t` is not clamped.
glm::quat LerpUnclamped(const glm::quat& a, const glm::quat& b, float t);

}  // namespace Kestrum::ApplicationState::GameState::Model
