#pragma once
// The standard smooth-damp spring of component engines: moves `current` towards `target` in about
// `smoothTime` seconds without overshoot; `velocity` carries the state between calls. No speed limit.
#include <glm/glm.hpp>

namespace Kestrum::Engine {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime);

}  // namespace Kestrum::Engine
