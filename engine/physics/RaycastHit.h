#pragma once
// What a ray cast found.
#include <glm/glm.hpp>

#include "engine/scene/Object.h"

namespace Kestrum::Engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    Ref<Collider> collider;
    /// World point where the ray met the collider's surface.
    glm::vec3 point{0.0f};
    /// Surface normal at `point`, in world space.
    glm::vec3 normal{0.0f};
    /// From the ray's origin to `point`.
    float distance = 0.0f;
    /// The body the collider belongs to; null for a static collider.
    Ref<Rigidbody> rigidbody;
};

}  // namespace Kestrum::Engine
