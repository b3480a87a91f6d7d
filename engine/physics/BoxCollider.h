#pragma once
// A box: `size` along the object's local axes around `center`.
#include "engine/physics/Collider.h"

namespace Kestrum::Engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const glm::vec3& center, const glm::vec3& size) : _center(center), _size(size) {}
    BoxCollider(const BoxCollider&) = default;

    const glm::vec3& center() const { return _center; }
    void SetCenter(const glm::vec3& center);
    const glm::vec3& size() const { return _size; }
    void SetSize(const glm::vec3& size);

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    glm::vec3 LocalCenter() const override { return _center; }
    Bounds ComputeBounds(const glm::mat4& localToWorld) const override;
    float Volume(const glm::vec3& scale) const override;

private:
    glm::vec3 _center{0.0f};
    glm::vec3 _size{1.0f};
};

}  // namespace Kestrum::Engine
