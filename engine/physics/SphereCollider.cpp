/*
 * Derives a Bullet sphere, a world box and a volume from one radius and the object's scale, using
 * the largest absolute axis, so the result stays a sphere under uneven scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

namespace Kestrum::Engine {
namespace {

float LargestAxis(const glm::vec3& scale) {
    glm::vec3 s = glm::abs(scale);
    return std::max({s.x, s.y, s.z});
}

}  // namespace

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& scale) const {
    // Radius 0.5 at scale (1, -3, 2) gives 1.5; the floor keeps a zero radius or scale from
    // producing a sphere without size.
    return std::make_unique<btSphereShape>(std::max(std::fabs(_radius) * LargestAxis(scale), 1e-4f));
}

Bounds SphereCollider::ComputeBounds(const glm::mat4& localToWorld) const {
    // Column lengths drop rotation and sign.
    glm::vec3 scale{glm::length(glm::vec3(localToWorld[0])), glm::length(glm::vec3(localToWorld[1])),
                    glm::length(glm::vec3(localToWorld[2]))};
    float r = std::fabs(_radius) * LargestAxis(scale);
    Bounds box;
    box.center = glm::vec3(localToWorld * glm::vec4(_center, 1.0f));
    box.extents = glm::vec3(r);
    return box;
}

float SphereCollider::Volume(const glm::vec3& scale) const {
    float r = std::fabs(_radius) * LargestAxis(scale);
    return 4.18879f * r * r * r;
}

}  // namespace Kestrum::Engine
