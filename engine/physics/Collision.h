#pragma once
// What a collision callback receives: the other collider, its body, how fast they met and where.
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Object.h"

namespace Kestrum::Engine {

class Collider;
class Rigidbody;
class GameObject;

struct ContactPoint {
    glm::vec3 point{0.0f};
    /// Points from the other collider towards this one.
    glm::vec3 normal{0.0f};
    /// Negative while the two shapes overlap.
    float separation = 0.0f;
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

struct Collision {
    /// The collider that was hit (the other one).
    Ref<Collider> collider;
    /// Its body; null when it is static.
    Ref<Rigidbody> rigidbody;
    /// Velocity of the other collider as seen from this one, at the moment before they met.
    glm::vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;

    /// The other collider's object (null when it is gone).
    GameObject* gameObject() const;
};

}  // namespace Kestrum::Engine
