#pragma once
// A sphere of `radius` around `center`; scaled by the largest axis of the object's scale.
#include "engine/physics/Collider.h"

namespace Kestrum::Engine {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const glm::vec3& center, float radius) : _center(center), _radius(radius) {}
    SphereCollider(const SphereCollider&) = default;

    const glm::vec3& center() const { return _center; }
    void SetCenter(const glm::vec3& center);
    float radius() const { return _radius; }
    void SetRadius(float radius);

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    glm::vec3 LocalCenter() const override { return _center; }
    Bounds ComputeBounds(const glm::mat4& localToWorld) const override;
    float Volume(const glm::vec3& scale) const override;

private:
    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
};

}  // namespace Kestrum::Engine
