/*
 * Declares the box collider, which adds a size to the inherited centre and answers the shape,
 * bounds and volume queries from the two.
 */
#pragma once
// A box: `size` along the object's local axes around `center`.
#include "engine/physics/CenteredCollider.h"

namespace Kestrum::Engine {

class BoxCollider : public CenteredCollider {
public:
    BoxCollider() = default;
    BoxCollider(const glm::vec3& center, const glm::vec3& size) : CenteredCollider(center), _size(size) {}
    BoxCollider(const BoxCollider&) = default;

    const glm::vec3& size() const { return _size; }
    void SetSize(const glm::vec3& size);

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    Bounds ComputeBounds(const glm::mat4& localToWorld) const override;
    float Volume(const glm::vec3& scale) const override;

private:
    // Full edge lengths before scale, not half extents; change them through SetSize so that
    // ShapeChanged runs.
    glm::vec3 _size{1.0f};
};

}  // namespace Kestrum::Engine
