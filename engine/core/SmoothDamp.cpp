/*
 * Both overloads run the same damped spring step and differ only in their overshoot test. The
 * caller keeps `velocity` between calls, since each step reads and rewrites it.
 */
#include "engine/core/SmoothDamp.h"

#include <algorithm>

namespace Kestrum::Engine {
namespace {

/// The spring's step for one axis or a vector; `overshot` tells whether the result passed the target.
template <class T, class Overshot>
T SmoothDampStep(const T& current, const T& target, T& velocity, float smoothTime, float deltaTime, Overshot overshot) {
    // Keeps the division below finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x without calling exp: smoothTime 1 and deltaTime 0.5 give x = 1 and 1 /
    // 2.715, about 0.368.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const T change = current - target;
    const T temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    T output = target + (change + temp) * exp;
    // A long step can carry the value past the target; landing on it with zero velocity stops it
    // from swinging back.
    if (overshot(output)) {
        output = target;
        velocity = T(0.0f);
    }
    return output;
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    return SmoothDampStep(current, target, velocity, smoothTime, deltaTime,
                          [&](float output) { return (target - current > 0.0f) == (output > target); });
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime) {
    return SmoothDampStep(current, target, velocity, smoothTime, deltaTime,
                          [&](const glm::vec3& output) { return glm::dot(target - current, output - target) > 0.0f; });
}

}  // namespace Kestrum::Engine
