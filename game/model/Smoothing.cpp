#include "game/model/Smoothing.h"

#include <algorithm>
#include <cmath>

namespace Kestrum::ApplicationState::GameState::Model {

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec3 change = current - target;
    glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    glm::vec3 output = target + (change + temp) * exp;
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = glm::vec3(0.0f);
    }
    return output;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

float QuaternionAngle(const glm::quat& a, const glm::quat& b) {
    float dot = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return dot > 1.0f - 0.000001f ? 0.0f : glm::degrees(std::acos(dot) * 2.0f);
}

glm::quat LerpUnclamped(const glm::quat& a, const glm::quat& b, float t) {
    glm::quat target = glm::dot(a, b) < 0.0f ? -b : b;
    glm::quat r(a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t, a.y + (target.y - a.y) * t,
                a.z + (target.z - a.z) * t);
    float len = glm::length(r);
    return len > 1e-12f ? r / len : b;
}

}  // namespace Kestrum::ApplicationState::GameState::Model
