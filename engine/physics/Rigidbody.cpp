/*
 * Keeps a component's physics settings and passes them, with forces and moves, to a Bullet body
 * that need not exist at the moment of the call. Enabling registers the component with the running
 * world, and disabling or destroying it takes it out again. Mass and kinematic changes mark the
 * body dirty for the world to deal with, while gravity use, damping, constraints and collision
 * detection are written straight to the body. Settings are stored either way, but velocities,
 * forces and torques are dropped when there is no body or it is kinematic.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace Kestrum::Engine {

using namespace BulletMath;

Rigidbody::Rigidbody() = default;

// Copies the two bases only. Members declared in Rigidbody itself start from their defaults, so
// the copy does not share the source's registration.
Rigidbody::Rigidbody(const Rigidbody& other) : Component(other), RigidbodySettings(other) {}

Rigidbody::~Rigidbody() {
    // The world lists bodies by raw pointer, so one that is still registered must leave before its
    // memory goes.
    if (_world) _world->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    if (auto* world = PhysicsWorld::Instance()) world->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (_world) _world->RemoveBody(*this);
}

void Rigidbody::SetMass(float mass) {
    // Bullet treats a mass of zero as static, so the floor keeps zero or negative input dynamic.
    mass = std::max(mass, 1e-7f);
    if (mass == _mass) return;
    _mass = mass;
    if (_world) _world->MarkBodyDirty(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == _isKinematic) return;
    _isKinematic = kinematic;
    // A move target still waiting from kinematic mode must not outlive the switch.
    _movePosition.reset();
    _moveRotation.reset();
    if (_body) {
        // Both ways the body starts from rest where it is now.
        _body->setLinearVelocity(btVector3(0, 0, 0));
        _body->setAngularVelocity(btVector3(0, 0, 0));
        _body->clearForces();
    }
    if (_world) _world->MarkBodyDirty(*this);
}

void Rigidbody::SetUseGravity(bool use) {
    _useGravity = use;
    if (_body && _world) {
        ApplyMotionSettings();
        // A sleeping body is not integrated, so without this it would ignore the change until
        // something else woke it.
        _body->activate(true);
    }
}

glm::vec3 Rigidbody::velocity() const { return _body ? ToGlm(_body->getLinearVelocity()) : glm::vec3(0.0f); }

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (!_body || _isKinematic) return;
    _body->setLinearVelocity(ToBt(velocity));
    // A zero velocity does not wake a sleeping body.
    if (glm::dot(velocity, velocity) > 0.0f) _body->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const { return _body ? ToGlm(_body->getAngularVelocity()) : glm::vec3(0.0f); }

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    if (!_body || _isKinematic) return;
    _body->setAngularVelocity(ToBt(angularVelocity));
    if (glm::dot(angularVelocity, angularVelocity) > 0.0f) _body->activate(true);
}

void Rigidbody::SetDrag(float drag) {
    _drag = std::max(drag, 0.0f);
    ApplyDamping();
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = std::max(drag, 0.0f);
    ApplyDamping();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    _collisionDetection = mode;
    if (_body && _world) ApplyMotionSettings();
}

void Rigidbody::SetConstraints(int constraints) {
    _constraints = constraints;
    if (_body && _world) ApplyMotionSettings();
}

// With a drag of 1 the damping is 1 - exp(-1) = 0.632, so 36.8% of the velocity is left after one
// second. Drag 0 gives damping 0.
void Rigidbody::ApplyDamping() {
    if (!_body) return;
    // Bullet keeps (1 - damping)^dt of the velocity per step: exp(-drag) gives a decay of exp(-drag * t).
    _body->setDamping(1.0f - std::exp(-_drag), 1.0f - std::exp(-_angularDrag));
}

void Rigidbody::ApplyMotionSettings() {
    if (!_body) return;
    int flags = _body->getFlags();
    if (_useGravity) {
        // While the flag is clear, Bullet's world may write its own gravity into the body.
        _body->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        if (!_isKinematic && _world) _body->setGravity(ToBt(_world->gravity()));
    } else {
        _body->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        // The flag only stops later writes by the world; gravity already stored in the body has to
        // be zeroed here.
        _body->setGravity(btVector3(0, 0, 0));
    }
    ApplyDamping();
    // A frozen axis gets factor 0: freezing only position Y gives (1, 0, 1), which cancels the Y
    // part of forces and impulses.
    auto axis = [this](int flag) { return (_constraints & flag) ? 0.0f : 1.0f; };
    _body->setLinearFactor(btVector3(axis(RigidbodyConstraints::FreezePositionX),
                                     axis(RigidbodyConstraints::FreezePositionY),
                                     axis(RigidbodyConstraints::FreezePositionZ)));
    _body->setAngularFactor(btVector3(axis(RigidbodyConstraints::FreezeRotationX),
                                      axis(RigidbodyConstraints::FreezeRotationY),
                                      axis(RigidbodyConstraints::FreezeRotationZ)));
    if (_collisionDetection == CollisionDetectionMode::Continuous && _body->getCollisionShape()) {
        btVector3 lo, hi;
        // The identity transform measures the shape in its own axes, whatever the body's rotation.
        // The result is not updated when the shape changes, so this method must then run again.
        _body->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        // Half extents of 1, 0.5 and 0.1 give 0.1, hence a threshold of 0.05 and a sphere radius
        // of 0.08. The floor keeps flat shapes above zero, which would turn the sweep off.
        float smallest = std::max(std::min({half.x(), half.y(), half.z()}), 1e-3f);
        _body->setCcdMotionThreshold(smallest * 0.5f);
        _body->setCcdSweptSphereRadius(smallest * 0.8f);
    } else {
        _body->setCcdMotionThreshold(0.0f);
        _body->setCcdSweptSphereRadius(0.0f);
    }
}

glm::vec3 Rigidbody::position() const { return transform().position(); }

glm::quat Rigidbody::rotation() const { return transform().rotation(); }

glm::vec3 Rigidbody::worldCenterOfMass() const {
    // The offset is rotated but not scaled.
    return transform().position() + transform().rotation() * _centerOfMass;
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!_body || _isKinematic) return;
    // For mass 2, a 0.02 s step and an input of 10, ignoring damping, the speed gained is 0.1 with
    // Force, 0.2 with Acceleration, 5 with Impulse and 10 with VelocityChange. Multiplying by the
    // mass cancels Bullet's division by it.
    switch (mode) {
        case ForceMode::Force: _body->applyCentralForce(ToBt(force)); break;
        case ForceMode::Acceleration: _body->applyCentralForce(ToBt(force * _mass)); break;
        case ForceMode::Impulse: _body->applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange: _body->applyCentralImpulse(ToBt(force * _mass)); break;
    }
    _body->activate(true);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    if (!_body || _isKinematic) return;
    // Bullet expects the point relative to the centre of mass, in world axes.
    btVector3 arm = ToBt(worldPoint - worldCenterOfMass());
    switch (mode) {
        case ForceMode::Force: _body->applyForce(ToBt(force), arm); break;
        case ForceMode::Acceleration: _body->applyForce(ToBt(force * _mass), arm); break;
        case ForceMode::Impulse: _body->applyImpulse(ToBt(force), arm); break;
        case ForceMode::VelocityChange: _body->applyImpulse(ToBt(force * _mass), arm); break;
    }
    _body->activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!_body || _isKinematic) return;
    btVector3 t = ToBt(torque);
    // Acceleration and velocity change ignore the inertia: scale by it so that Bullet's division cancels.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        btMatrix3x3 inverse = _body->getInvInertiaTensorWorld();
        // If the inverse inertia is 0.5, a torque of 3 becomes 6 and Bullet turns it back into 3.
        // A singular matrix cannot be inverted, so the torque then stays unscaled.
        if (inverse.determinant() != 0.0f) t = inverse.inverse() * t;
    }
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration: _body->applyTorque(t); break;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange: _body->applyTorqueImpulse(t); break;
    }
    _body->activate(true);
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    if (_isKinematic && _world) {
        // Only the target is stored, so the Transform does not change within this call and a later
        // call replaces an earlier one.
        _movePosition = position;
        if (_body) _body->activate(true);
    } else {
        transform().SetPosition(position);
    }
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    if (_isKinematic && _world) {
        _moveRotation = glm::normalize(rotation);
        if (_body) _body->activate(true);
    } else {
        transform().SetRotation(rotation);
    }
}

void Rigidbody::Sleep() {
    if (!_body || !_world) return;
    // Velocities are cleared first so that waking does not resume the old motion.
    _body->setLinearVelocity(btVector3(0, 0, 0));
    _body->setAngularVelocity(btVector3(0, 0, 0));
    _body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (_body) _body->activate(true);
}

// False without a body, and also while Bullet merely wants to deactivate it.
bool Rigidbody::IsSleeping() const { return _body && _world && _body->getActivationState() == ISLAND_SLEEPING; }

}  // namespace Kestrum::Engine
