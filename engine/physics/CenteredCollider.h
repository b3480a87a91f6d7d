#pragma once
// Base of the primitive colliders, whose shape sits around a `center` in the object's local space.
#include "engine/physics/Collider.h"

namespace Kestrum::Engine {

class CenteredCollider : public Collider {
public:
    const glm::vec3& center() const { return _center; }
    void SetCenter(const glm::vec3& center);

    glm::vec3 LocalCenter() const override { return _center; }

protected:
    CenteredCollider() = default;
    explicit CenteredCollider(const glm::vec3& center) : _center(center) {}
    CenteredCollider(const CenteredCollider&) = default;

    glm::vec3 _center{0.0f};
};

}  // namespace Kestrum::Engine
