#pragma once
// Base of the collision shapes. A collider moves with the nearest Rigidbody on its object or
// above it (several colliders under one body make a compound body); without one it is static.
// A trigger collider passes through everything and reports overlaps instead of colliding: enter
// and exit callbacks go to the components of both objects (and of their bodies' objects). A
// collider that is disabled or deactivated inside a trigger ends the overlap with exit callbacks
// at the next step; one that is destroyed ends it silently for the other side.
#include <cstddef>
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Geometry.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"

class btCollisionShape;
class btCollisionObject;

namespace Kestrum::Engine {

class PhysicsWorld;
class Rigidbody;

/// Settings of Collider: what a copy made by Instantiate keeps.
class ColliderSettings {
protected:
    bool _isTrigger = false;
};

class Collider : public Component, public ColliderSettings {
public:
    Collider();
    /// Copies the settings; the copy joins the physics world when it is enabled.
    Collider(const Collider& other);
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);

    /// World-space box around the collider; empty (zero size at the origin) while the collider is
    /// disabled or its object inactive.
    Bounds bounds() const;
    /// The body this collider moves with, or null when it is static.
    Rigidbody* attachedRigidbody() const;
    /// Casts a ray against this collider alone (disabled colliders are never hit).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    void OnEnable() override;
    void OnDisable() override;

    // Shape description, given by each collider kind.
    /// The Bullet shape with `scale` applied, around the collider's centre.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const = 0;
    /// Centre of the shape in the object's local space (before scale).
    virtual glm::vec3 LocalCenter() const = 0;
    /// World box of the geometry placed with `localToWorld`.
    virtual Bounds ComputeBounds(const glm::mat4& localToWorld) const = 0;
    /// Volume with `scale` applied; weights the body's centre of mass.
    virtual float Volume(const glm::vec3& scale) const = 0;

protected:
    /// Tells the physics world that the geometry settings changed.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    // Physics-world state, never copied.
    PhysicsWorld* _world = nullptr;
    Rigidbody* _body = nullptr;  // the body it moves with (as part of its shape, or as a trigger that follows it)
    int _childIndex = -1;        // index among the body's solid colliders
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _object;  // own object when static or a trigger
    glm::vec3 _shapeScale{0.0f};
    std::uint64_t _syncedVersion = ~0ull;
    int _syncedLayer = -1;
    glm::vec3 _relativePosition{0.0f};  // pose relative to the body's object, for solid children
    glm::quat _relativeRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool _dirty = true;
    bool _wakeTouching = false;   // a static object moved: wake what lies on it after the next step
    std::size_t _wakingSlot = 0;  // its place in the world's list of those, while _wakeTouching
    std::size_t _worldIndex = 0;  // place in the world's collider list, for removal in constant time
    int _touchingCount = 0;       // contact pairs it is part of in the world's touching list
};

}  // namespace Kestrum::Engine
