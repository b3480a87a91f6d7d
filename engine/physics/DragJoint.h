#pragma once
// Pulls a point of a connected body towards the joint's position, like a stiff spring held by a
// finger: put the joint where the finger touches, connect the body, move the joint each frame,
// release. The body keeps turning and colliding freely while it is pulled.
#include <cstddef>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

class btPoint2PointConstraint;

namespace Kestrum::Engine {

class PhysicsWorld;
class Rigidbody;

/// Settings of DragJoint: what a copy made by Instantiate keeps.
class DragJointSettings {
protected:
    float _stiffness = 0.3f;
    float _damping = 1.0f;
    float _maxForce = 100.0f;
};

class DragJoint : public Component, public DragJointSettings {
public:
    DragJoint() = default;
    /// Copies the settings; the copy is not connected.
    DragJoint(const DragJoint& other);
    ~DragJoint() override;

    Rigidbody* connectedBody() const { return _connected.Get(); }
    /// Connects `body`; the point of the body under the joint now is the point that is pulled.
    /// Null releases the body.
    void SetConnectedBody(Rigidbody* body);
    void Release() { SetConnectedBody(nullptr); }

    /// Where the body is pulled to: the joint object's world position.
    glm::vec3 anchor() const;
    /// Moves the joint object (and the pull target) to `worldPoint`.
    void SetAnchor(const glm::vec3& worldPoint);
    /// The pulled point on the connected body, in world space.
    glm::vec3 connectedAnchorWorld() const;

    /// How much of the remaining distance is corrected each step, 0..1.
    float stiffness() const { return _stiffness; }
    void SetStiffness(float stiffness) { _stiffness = stiffness; }
    /// Velocity damping of the pull, 0..1.
    float damping() const { return _damping; }
    void SetDamping(float damping) { _damping = damping; }
    /// The strongest pull in newtons; 0 is unlimited.
    float maxForce() const { return _maxForce; }
    void SetMaxForce(float force) { _maxForce = force; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    Ref<Rigidbody> _connected;
    glm::vec3 _pivotInObject{0.0f};  // pulled point in the body object's frame (rotation only)

    // Physics-world state.
    PhysicsWorld* _world = nullptr;
    btPoint2PointConstraint* _constraint = nullptr;  // owned by the physics world
    Rigidbody* _constraintBody = nullptr;
    std::size_t _worldIndex = 0;  // place in the world's joint list, for removal in constant time
};

}  // namespace Kestrum::Engine
