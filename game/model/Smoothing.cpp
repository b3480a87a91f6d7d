/*
 * Eases transforms towards a local position and measures or blends rotations; the slide step ends
 * with IsInPlace, so both agree on when the place is reached.
 */
#include "game/model/Smoothing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace Kestrum::ApplicationState::GameState::Model {

bool IsInPlace(const Engine::Transform& transform, const glm::vec3& place) {
    const glm::vec3 d = transform.localPosition() - place;
    // Compares squared lengths, so 0.0001 means a distance of 0.01.
    return glm::dot(d, d) <= 0.0001f;
}

bool SlideIntoPlaceStep(Engine::Transform& transform, const glm::vec3& place) {
    const float fraction = std::clamp(Engine::Time::deltaTime() * 7.0f * transform.lossyScale().x, 0.0f, 1.0f);
    transform.SetLocalPosition(glm::mix(transform.localPosition(), place, fraction));
    return IsInPlace(transform, place);
}

float QuaternionAngle(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, hence the absolute value; the cap keeps rounding from
    // pushing acos out of its domain.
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
