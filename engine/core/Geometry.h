#pragma once
// Rays and axis-aligned boxes in world space, shared by picking, physics and rendering.
#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/glm.hpp>

namespace Kestrum::Engine {

/// A half-line from `origin` along `direction` (normalised when made through the constructor).
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(const glm::vec3& o, const glm::vec3& d) : origin(o), direction(glm::length(d) > 0.0f ? glm::normalize(d) : d) {}

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// An axis-aligned box given by its centre and half-size.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    Bounds() = default;
    /// `size` is the full size, as in component engines.
    Bounds(const glm::vec3& c, const glm::vec3& size) : center(c), extents(size * 0.5f) {}

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }

    void SetMinMax(const glm::vec3& lo, const glm::vec3& hi) {
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    /// Grows the box to hold `point`.
    void Encapsulate(const glm::vec3& point) { SetMinMax(glm::min(min(), point), glm::max(max(), point)); }
    /// Grows the box to hold `other`.
    void Encapsulate(const Bounds& other) {
        SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
    }
    /// Inside or on the surface.
    bool Contains(const glm::vec3& point) const {
        glm::vec3 lo = min(), hi = max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
               point.z <= hi.z;
    }
    /// Overlapping or touching.
    bool Intersects(const Bounds& other) const {
        glm::vec3 lo = min(), hi = max(), olo = other.min(), ohi = other.max();
        return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
    }
    /// Slab test. `distance` is where the ray enters the box (0 when it starts inside).
    bool IntersectRay(const Ray& ray, float& distance) const {
        glm::vec3 lo = min(), hi = max();
        float tNear = 0.0f;
        float tFar = std::numeric_limits<float>::infinity();
        for (int axis = 0; axis < 3; ++axis) {
            float o = ray.origin[axis], d = ray.direction[axis];
            if (std::fabs(d) < 1e-12f) {
                if (o < lo[axis] || o > hi[axis]) return false;
                continue;
            }
            float t0 = (lo[axis] - o) / d, t1 = (hi[axis] - o) / d;
            if (t0 > t1) std::swap(t0, t1);
            tNear = std::max(tNear, t0);
            tFar = std::min(tFar, t1);
            if (tNear > tFar) return false;
        }
        distance = tNear;
        return true;
    }
};

}  // namespace Kestrum::Engine
