/*
 * Keeps the link between a joint and the body it pulls, and registers the joint with the physics
 * world while enabled. The pulled point is stored in the body's frame, so it follows the body as
 * that moves and turns.
 */
#include "engine/physics/DragJoint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace Kestrum::Engine {

DragJoint::DragJoint(const DragJoint& other) : Component(other), DragJointSettings(other) {}

DragJoint::~DragJoint() {
    if (_world) _world->RemoveJoint(*this);
}

void DragJoint::OnEnable() {
    if (auto* world = PhysicsWorld::Instance()) world->AddJoint(*this);
}

void DragJoint::OnDisable() {
    if (_world) _world->RemoveJoint(*this);
}

void DragJoint::SetConnectedBody(Rigidbody* body) {
    // The constraint belongs to the previous body, so it goes before the reference changes.
    if (_world) _world->DropJointConstraint(*this);
    _connected = Ref<Rigidbody>(body);
    if (body) {
        const Transform& t = body->transform();
        // Position is subtracted first, then rotation undone; connectedAnchorWorld applies the
        // reverse. An unrotated body at (1, 0, 0) with the anchor at (1, 2, 0) stores (0, 2, 0).
        _pivotInObject = glm::inverse(t.rotation()) * (anchor() - t.position());
    }
}

glm::vec3 DragJoint::anchor() const { return transform().position(); }

void DragJoint::SetAnchor(const glm::vec3& worldPoint) { transform().SetPosition(worldPoint); }

glm::vec3 DragJoint::connectedAnchorWorld() const {
    Rigidbody* body = _connected.Get();
    // With no body the two ends coincide, so the distance between them is zero.
    if (!body) return anchor();
    const Transform& t = body->transform();
    return t.position() + t.rotation() * _pivotInObject;
}

}  // namespace Kestrum::Engine
