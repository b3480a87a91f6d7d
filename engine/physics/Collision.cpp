/*
 * Finds the object behind a collision through its collider reference, giving null when that no
 * longer resolves.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"

namespace Kestrum::Engine {

GameObject* Collision::gameObject() const {
    Collider* c = collider.Get();
    return c ? &c->gameObject() : nullptr;
}

}  // namespace Kestrum::Engine
