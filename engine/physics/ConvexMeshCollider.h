#pragma once
// The convex hull of a set of points in the object's local space. Costs several times a box in
// the simulation: prefer boxes (or several boxes under one body) for bodies that come in numbers.
#include <vector>

#include "engine/physics/Collider.h"

namespace Kestrum::Engine {

class ConvexMeshCollider : public Collider {
public:
    ConvexMeshCollider() = default;
    explicit ConvexMeshCollider(std::vector<glm::vec3> points) : _points(std::move(points)) {}
    ConvexMeshCollider(const ConvexMeshCollider&) = default;

    const std::vector<glm::vec3>& points() const { return _points; }
    void SetPoints(std::vector<glm::vec3> points);

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    /// The points' bounding-box centre: the hull is placed around it.
    glm::vec3 LocalCenter() const override;
    Bounds ComputeBounds(const glm::mat4& localToWorld) const override;
    /// The volume of the points' bounding box (close enough to weight a centre of mass).
    float Volume(const glm::vec3& scale) const override;

private:
    std::vector<glm::vec3> _points;
};

}  // namespace Kestrum::Engine
