/*
 * Builds a Bullet convex hull, bounds and an approximate volume from a list of local points. The
 * hull's points are shifted so that the centre of their bounding box is the origin, the same
 * centre that LocalCenter reports, so the two must stay in step.
 */
#include "engine/physics/ConvexMeshCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/scene/GameObject.h"

namespace Kestrum::Engine {

void ConvexMeshCollider::SetPoints(std::vector<glm::vec3> points) {
    _points = std::move(points);
    ShapeChanged();
}

glm::vec3 ConvexMeshCollider::LocalCenter() const {
    if (_points.empty()) return glm::vec3(0.0f);
    glm::vec3 lo = _points[0], hi = _points[0];
    for (const auto& p : _points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return (lo + hi) * 0.5f;
}

std::unique_ptr<btCollisionShape> ConvexMeshCollider::CreateShape(const glm::vec3& scale) const {
    // Returning early keeps an empty hull from being built, and the caller still gets a valid
    // shape.
    if (_points.empty()) {
        Log::Warning("[ConvexMeshCollider] {0} has no points; it collides as a tiny sphere", gameObject().name());
        return std::make_unique<btSphereShape>(1e-3f);
    }
    glm::vec3 center = LocalCenter();
    auto hull = std::make_unique<btConvexHullShape>();
    // Starting at zero is correct here because the points are centred first, so the origin lies
    // within their box.
    glm::vec3 lo(0.0f), hi(0.0f);
    for (const auto& p : _points) {
        glm::vec3 q = (p - center) * scale;
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
        // Passing false skips the bounding-box update for each point; recalcLocalAabb does it once
        // after the loop.
        hull->addPoint(BulletMath::ToBt(q), false);
    }
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    // The margin is added outside the hull: keep it small against the hull's size.
    glm::vec3 size = hi - lo;
    // Scaled extents of 1 x 1 x 0.1 give 0.005. The upper limit takes over from a thinnest side of
    // 0.2, and a flat set of points gets the lower limit.
    hull->setMargin(std::clamp(0.05f * std::min({size.x, size.y, size.z}), 1e-4f, 0.01f));
    return hull;
}

Bounds ConvexMeshCollider::ComputeBounds(const glm::mat4& localToWorld) const {
    Bounds box;
    for (std::size_t i = 0; i < _points.size(); ++i) {
        glm::vec3 world = glm::vec3(localToWorld * glm::vec4(_points[i], 1.0f));
        // The first point starts the box, so the origin isn't drawn in; without points the default
        // box is returned.
        if (i == 0)
            box = Bounds(world, glm::vec3(0.0f));
        else
            box.Encapsulate(world);
    }
    return box;
}

float ConvexMeshCollider::Volume(const glm::vec3& scale) const {
    if (_points.empty()) return 0.0f;
    // Scaling comes before the minimum and maximum, so a negative scale still gives positive
    // extents: x values 0 and 2 at scale -1 span -2 to 0.
    glm::vec3 lo = _points[0] * scale, hi = lo;
    for (const auto& p : _points) {
        lo = glm::min(lo, p * scale);
        hi = glm::max(hi, p * scale);
    }
    glm::vec3 s = hi - lo;
    return s.x * s.y * s.z;
}

}  // namespace Kestrum::Engine
