/*
 * Does the maths of rays, axis-aligned boxes and planes. Boxes are held as centre and half-size;
 * growing one goes through its corners and back through SetMinMax. The constructors give rays and
 * planes unit directions, and the distances from the ray tests rely on that. Boxes include their
 * faces, so touching counts as contained or intersecting.
 */
#include "engine/core/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kestrum::Engine {

Ray::Ray(const glm::vec3& o, const glm::vec3& d) : origin(o) {
    // A direction too short to normalize falls back to +Z instead of dividing by almost zero.
    float length = glm::length(d);
    direction = length > 1e-12f ? d / length : glm::vec3(0.0f, 0.0f, 1.0f);
}

Bounds Bounds::FromMinMax(const glm::vec3& min, const glm::vec3& max) {
    Bounds b;
    b.SetMinMax(min, max);
    return b;
}

void Bounds::SetMinMax(const glm::vec3& min, const glm::vec3& max) {
    // Needs min <= max on each axis; otherwise extents go negative and Contains fails for every
    // point.
    extents = (max - min) * 0.5f;
    center = min + extents;
}

void Bounds::Encapsulate(const glm::vec3& point) { SetMinMax(glm::min(min(), point), glm::max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) { SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max())); }

bool Bounds::Contains(const glm::vec3& point) const {
    glm::vec3 d = glm::abs(point - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    glm::vec3 d = glm::abs(other.center - center);
    glm::vec3 e = extents + other.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slabs: the ray is inside the box between its entry and exit of each pair of parallel faces.
    const glm::vec3 lo = min(), hi = max();
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis], d = ray.direction[axis];
        // A ray parallel to these faces either starts between them, so the axis sets no limit, or
        // misses the box. Dividing by d could give infinity or NaN.
        if (std::fabs(d) < 1e-12f) {
            if (o < lo[axis] || o > hi[axis]) return false;
            continue;
        }
        float t1 = (lo[axis] - o) / d, t2 = (hi[axis] - o) / d;
        // Going in the negative direction the ray meets the high face first; the swap makes t1 the
        // entry again.
        if (t1 > t2) std::swap(t1, t2);
        tNear = std::max(tNear, t1);
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return false;
    }
    // The box lies wholly behind the origin. From inside, tNear is negative and the distance
    // becomes 0; from x = -3 along +X, a box from -1 to 1 gives 2.
    if (tFar < 0.0f) return false;
    distance = std::max(tNear, 0.0f);
    return true;
}

glm::vec3 Bounds::ClosestPoint(const glm::vec3& point) const { return glm::clamp(point, min(), max()); }

float Bounds::SqrDistance(const glm::vec3& point) const {
    glm::vec3 d = point - ClosestPoint(point);
    return glm::dot(d, d);
}

Bounds Bounds::Transformed(const glm::mat4& m) const {
    // The extents of a transformed box are the absolute matrix applied to the extents.
    glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
    // The 3x3 part leaves out the translation, which the centre has already received.
    glm::mat3 a(m);
    glm::vec3 e{0.0f};
    // Turning a cube of half-size 1 by 45 degrees about Z gives extents of about 1.414 in x and y,
    // so the result encloses the turned box but is not tight.
    for (int col = 0; col < 3; ++col) e += glm::abs(a[col]) * extents[col];
    Bounds out;
    out.center = c;
    out.extents = e;
    return out;
}

Plane::Plane(const glm::vec3& n, const glm::vec3& point) : normal(glm::normalize(n)) {
    // Points p on the plane satisfy dot(normal, p) + distance = 0: an upward normal through y = 2
    // gives -2.
    distance = -glm::dot(normal, point);
}

// Only n is normalized, so d must already be measured along the unit normal.
Plane::Plane(const glm::vec3& n, float d) : normal(glm::normalize(n)), distance(d) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = glm::dot(ray.direction, normal);
    const float toPlane = -glm::dot(ray.origin, normal) - distance;
    if (std::fabs(along) < 1e-7f) {
        enter = 0.0f;
        return false;
    }
    // From y = 5 straight down to the plane y = 2, -3 / -1 gives 3. A plane behind the ray answers
    // false with a negative enter, while a parallel one leaves 0.
    enter = toPlane / along;
    return enter > 0.0f;
}

}  // namespace Kestrum::Engine
