#pragma once
// Rays, axis-aligned boxes, planes and rectangles: the geometry that rendering, physics and picking share.
// Conventions of the engine: left-handed, y up, z forward.
#include <glm/glm.hpp>

#include "engine/core/Rect.h"

namespace Kestrum::Engine {

/// A half-line: points origin + direction * t for t >= 0. The direction is kept at unit length.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    /// A zero direction becomes forward (z).
    Ray(const glm::vec3& origin, const glm::vec3& direction);
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// An axis-aligned box given by its centre and half-size.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    Bounds() = default;
    /// Centre and full size, as component engines construct it.
    Bounds(const glm::vec3& center, const glm::vec3& size) : center(center), extents(size * 0.5f) {}
    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max);

    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    void SetMinMax(const glm::vec3& min, const glm::vec3& max);

    /// Grows to hold `point`.
    void Encapsulate(const glm::vec3& point);
    /// Grows to hold `other`.
    void Encapsulate(const Bounds& other);
    /// Grows the size by `amount` on every axis (the extents by half of it).
    void Expand(float amount) { extents += glm::vec3(amount * 0.5f); }

    /// Inside or on the surface.
    bool Contains(const glm::vec3& point) const;
    bool Intersects(const Bounds& other) const;
    /// True when the ray meets the box; a ray starting inside meets it at distance 0.
    bool IntersectRay(const Ray& ray) const {
        float distance = 0.0f;
        return IntersectRay(ray, distance);
    }
    bool IntersectRay(const Ray& ray, float& distance) const;
    /// The point of the box nearest to `point` (the point itself when inside).
    glm::vec3 ClosestPoint(const glm::vec3& point) const;
    float SqrDistance(const glm::vec3& point) const;
    /// The axis-aligned box around this box after the transformation `matrix`.
    Bounds Transformed(const glm::mat4& matrix) const;

    bool operator==(const Bounds&) const = default;
};

/// The plane of points p with dot(normal, p) + distance = 0.
struct Plane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    Plane() = default;
    /// Through `point` with the (normalized) `normal`.
    Plane(const glm::vec3& normal, const glm::vec3& point);
    Plane(const glm::vec3& normal, float distance);

    float GetDistanceToPoint(const glm::vec3& point) const { return glm::dot(normal, point) + distance; }
    /// True when `point` lies on the side the normal points to.
    bool GetSide(const glm::vec3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    /// Distance along the ray to the plane in `enter`; false when the ray is parallel or points away
    /// (then `enter` is 0 for a parallel ray and negative for one pointing away).
    bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace Kestrum::Engine
