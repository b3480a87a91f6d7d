/*
 * Stores a new local centre, then reports the change through ShapeChanged.
 */
#include "engine/physics/CenteredCollider.h"

namespace Kestrum::Engine {

void CenteredCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

}  // namespace Kestrum::Engine
