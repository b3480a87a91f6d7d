#pragma once
// Critically damped smoothing and rotation helpers with the conventions of component engines.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SmoothDamp.h"
#include "engine/scene/Transform.h"

namespace Kestrum::ApplicationState::GameState::Model {

using Engine::SmoothDamp;

/// One frame of a brick or a part sliding into its place: moves `transform` a frame's share of the
/// way (7 x its scale per second) towards the local position `place`. True once it is there.
bool SlideIntoPlaceStep(Engine::Transform& transform, const glm::vec3& place);
/// The local position is `place`, within the slide's tolerance.
bool IsInPlace(const Engine::Transform& transform, const glm::vec3& place);

/// The angle between two rotations in degrees (0 when they are within float precision).
float QuaternionAngle(const glm::quat& a, const glm::quat& b);

/// Normalised linear blend along the shorter arc; `t` is not clamped.
glm::quat LerpUnclamped(const glm::quat& a, const glm::quat& b, float t);

}  // namespace Kestrum::ApplicationState::GameState::Model
