#pragma once
// A simulated (or kinematic) body. Its colliders are the colliders on its object and on child
// objects that have no Rigidbody of their own. After each physics step the body drives its
// Transform; moving the Transform from game code teleports the body.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"

class btRigidBody;
class btCollisionShape;

namespace Kestrum::Engine {

class Collider;
class PhysicsWorld;

/// How AddForce and AddTorque change the motion.
enum class ForceMode {
    Force,          ///< continuous force over the next step (mass matters)
    Acceleration,   ///< continuous acceleration over the next step (mass ignored)
    Impulse,        ///< instant change of momentum (mass matters)
    VelocityChange  ///< instant change of velocity (mass ignored)
};

enum class CollisionDetectionMode {
    Discrete,   ///< overlap tests at each step; fast bodies may pass through thin walls
    Continuous  ///< sweeps fast motion so the body does not tunnel
};

/// Axes a body may not move along or turn about (bit flags).
namespace RigidbodyConstraints {
inline constexpr int None = 0;
inline constexpr int FreezePositionX = 1 << 1;
inline constexpr int FreezePositionY = 1 << 2;
inline constexpr int FreezePositionZ = 1 << 3;
inline constexpr int FreezeRotationX = 1 << 4;
inline constexpr int FreezeRotationY = 1 << 5;
inline constexpr int FreezeRotationZ = 1 << 6;
inline constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
inline constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

/// Settings of Rigidbody: what a copy made by Instantiate keeps.
class RigidbodySettings {
protected:
    float _mass = 1.0f;
    bool _isKinematic = false;
    bool _useGravity = true;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    float _maxAngularVelocity = 7.0f;
    CollisionDetectionMode _collisionDetection = CollisionDetectionMode::Discrete;
    int _constraints = RigidbodyConstraints::None;
};

class Rigidbody : public Component, public RigidbodySettings {
public:
    Rigidbody();
    /// Copies the settings, not the motion.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float mass() const { return _mass; }
    void SetMass(float mass);
    /// A kinematic body is not simulated: it stays where game code puts it and pushes simulated bodies.
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool use);

    /// World velocity in units per second.
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    /// World angular velocity in radians per second.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& angularVelocity);
    /// Linear damping: the velocity decays as exp(-drag * t).
    float drag() const { return _drag; }
    void SetDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    /// Angular speed limit in radians per second.
    float maxAngularVelocity() const { return _maxAngularVelocity; }
    void SetMaxAngularVelocity(float limit) { _maxAngularVelocity = limit; }
    CollisionDetectionMode collisionDetectionMode() const { return _collisionDetection; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    /// RigidbodyConstraints flags.
    int constraints() const { return _constraints; }
    void SetConstraints(int constraints);

    /// The body's pose (its object's world pose).
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 worldCenterOfMass() const;

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    /// Moves a kinematic body to `position` during the next step, pushing what is in the way.
    /// A simulated body is placed there at once.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class DragJoint;

    void ApplyMotionSettings();
    void ApplyDamping();

    // Physics-world state, never copied.
    PhysicsWorld* _world = nullptr;
    std::unique_ptr<btRigidBody> _body;
    std::unique_ptr<btCollisionShape> _shape;  // compound of the solid colliders, or an empty shape
    std::vector<Collider*> _colliders;         // solid colliders, in child-shape order
    std::vector<Collider*> _triggers;          // trigger colliders that follow the body
    glm::vec3 _centerOfMass{0.0f};             // in the object's frame (rotation only, world units)
    std::uint32_t _layers = 0;                 // layers of the solid colliders
    std::uint64_t _syncedVersion = ~0ull;
    bool _dirty = true;
    bool _inWorld = false;
    bool _builtKinematic = false;
    std::size_t _worldIndex = 0;  // place in the world's body list, for removal in constant time
    std::optional<glm::vec3> _movePosition;
    std::optional<glm::quat> _moveRotation;
    glm::vec3 _stepStartVelocity{0.0f};
    glm::vec3 _stepStartAngularVelocity{0.0f};
};

}  // namespace Kestrum::Engine
