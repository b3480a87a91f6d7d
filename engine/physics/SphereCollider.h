#pragma once
// A sphere of `radius` around `center`; scaled by the largest axis of the object's scale.
#include "engine/physics/CenteredCollider.h"

namespace Kestrum::Engine {

class SphereCollider : public CenteredCollider {
public:
    SphereCollider() = default;
    SphereCollider(const glm::vec3& center, float radius) : CenteredCollider(center), _radius(radius) {}
    SphereCollider(const SphereCollider&) = default;

    float radius() const { return _radius; }
    void SetRadius(float radius);

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    Bounds ComputeBounds(const glm::mat4& localToWorld) const override;
    float Volume(const glm::vec3& scale) const override;

private:
    float _radius = 0.5f;
};

}  // namespace Kestrum::Engine
