/*
 * Turns a box's size and centre into a Bullet shape, a world-space bounding box and a volume.
 * CreateShape and Volume take the scale as an argument and ignore the centre, while ComputeBounds
 * places the centred box with the whole matrix.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletMath.h"

namespace Kestrum::Engine {

void BoxCollider::SetSize(const glm::vec3& size) {
    _size = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale) const {
    // Bullet wants half extents, which must stay positive: abs undoes a mirroring scale and the
    // floor gives a flat box some thickness. Size (2, 0, 1) at scale 1 becomes (1, 0.0001, 0.5).
    glm::vec3 half = glm::max(glm::abs(_size * scale) * 0.5f, glm::vec3(1e-4f));
    auto shape = std::make_unique<btBoxShape>(BulletMath::ToBt(half));
    // Bullet rounds boxes by their margin inside the given size; small boxes need a small one.
    float smallest = std::min({half.x, half.y, half.z});
    // A smallest half extent of 0.1 gives a margin of 0.02; from 0.2 upwards the cap of 0.04
    // holds.
    shape->setMargin(std::min(0.04f, 0.2f * smallest));
    return shape;
}

Bounds BoxCollider::ComputeBounds(const glm::mat4& localToWorld) const {
    glm::vec3 half = _size * 0.5f;
    Bounds box;
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the corner number picks the sign on one axis: 5 (binary 101) is +x, -y, +z.
        glm::vec3 local = _center + glm::vec3((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                                              (corner & 4) ? half.z : -half.z);
        glm::vec3 world = glm::vec3(localToWorld * glm::vec4(local, 1.0f));
        if (corner == 0)
            box = Bounds(world, glm::vec3(0.0f));
        else
            box.Encapsulate(world);
    }
    return box;
}

float BoxCollider::Volume(const glm::vec3& scale) const {
    glm::vec3 s = glm::abs(_size * scale);
    return s.x * s.y * s.z;
}

}  // namespace Kestrum::Engine
