/*
 * Ties a collider's life to the physics world: enabling adds it to the current world, while
 * disabling or destroying it removes it from the world held in _world. Changes made in between are
 * passed on as dirty marks, and without a world they only alter the stored settings.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace Kestrum::Engine {

Collider::Collider() = default;

// Only the two bases are copied; the world pointer, shape and Bullet object keep their initial
// values, so two colliders never share them.
Collider::Collider(const Collider& other) : Component(other), ColliderSettings(other) {}

Collider::~Collider() {
    if (_world) _world->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    // Contacts are dropped while the old trigger state still stands, before the flag flips.
    if (_world) _world->ForgetContacts(*this);
    _isTrigger = trigger;
    if (_world) _world->MarkColliderDirty(*this);
}

Bounds Collider::bounds() const {
    if (!isActiveAndEnabled()) return {};
    return ComputeBounds(transform().localToWorldMatrix());
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!_world) return nullptr;
    // The walk starts at the collider's own object, so the nearest body wins; a disabled one is
    // passed over and the search goes on upwards.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* body = t->gameObject().GetComponent<Rigidbody>(); body && body->isActiveAndEnabled()) return body;
    return nullptr;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!_world || !isActiveAndEnabled()) return false;
    return _world->RaycastCollider(*this, ray, hit, maxDistance);
}

void Collider::OnEnable() {
    if (auto* world = PhysicsWorld::Instance()) world->AddCollider(*this);
}

void Collider::OnDisable() {
    if (_world) _world->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (_world) _world->MarkColliderDirty(*this);
}

}  // namespace Kestrum::Engine
