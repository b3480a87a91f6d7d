/*
 * Turns the four viewport corners into ground points, pulls them slightly inwards and stretches
 * walls and floor between them. The walls are also tilted according to where the camera stands
 * relative to them. The spawn point comes last because it is derived from the end walls' new
 * positions. Objects that are not set are skipped, and the layout changes only when
 * UpdateBuildingBox runs, so it must be called again after the view changes.
 */
#include "game/box/BuildingBoxBuilder.h"

#include <cmath>
#include <limits>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Kestrum::ApplicationState::GameState::Box {

// The replacement function wins over the camera. With neither, the default ray runs parallel to
// the ground, and ViewportToGround answers with its origin.
ViewportRay BuildingBoxBuilder::RayThrough(glm::vec2 viewport) const {
    if (viewportPointToRay) return viewportPointToRay(viewport);
    ViewportRay ray;
    if (!bricksCamera) return ray;
    Engine::Ray r = bricksCamera->ViewportPointToRay(viewport);
    ray.origin = r.origin;
    ray.direction = r.direction;
    return ray;
}

glm::vec3 BuildingBoxBuilder::ViewportToGround(glm::vec2 viewport) const {
    ViewportRay ray = RayThrough(viewport);
    const glm::vec3 normal(0.0f, 1.0f, 0.0f);
    float denominator = glm::dot(normal, ray.direction);
    float tolerance = std::max(1e-6f * std::abs(denominator), 8.0f * std::numeric_limits<float>::min());
    // A ray parallel to the ground has no hit, and dividing by its zero slope would give
    // infinities or NaN.
    if (std::abs(denominator) < tolerance) return ray.origin;
    // From height 10 with direction (0, -0.8, 0.6), t is -10 / -0.8 = 12.5, and the hit lies at z
    // = 7.5.
    float t = -glm::dot(normal, ray.origin) / denominator;
    return ray.origin + ray.direction * t;
}

// Both atan2 arguments grow with the vectors' lengths, so d1 and d2 need not be normalized; normal
// must have unit length.
float BuildingBoxBuilder::SignedCentralAngle(const glm::vec3& d1, const glm::vec3& d2, const glm::vec3& normal) {
    return glm::degrees(std::atan2(glm::dot(normal, glm::cross(d1, d2)), glm::dot(d1, d2)));
}

float BuildingBoxBuilder::SignedAngle(const glm::vec3& u, const glm::vec3& v, const glm::vec3& axis) {
    float lengths = glm::length(u) * glm::length(v);
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos would return NaN, hence the clamp.
    float angle = glm::degrees(std::acos(std::clamp(glm::dot(u, v) / lengths, -1.0f, 1.0f)));
    return glm::dot(axis, glm::cross(u, v)) < 0.0f ? -angle : angle;
}

void BuildingBoxBuilder::UpdateBuildingBox() {
    glm::vec3 nearLeft = ViewportToGround({0.0f, 0.0f});
    glm::vec3 farLeft = ViewportToGround({0.0f, 1.0f});
    glm::vec3 farRight = ViewportToGround({1.0f, 1.0f});
    glm::vec3 nearRight = ViewportToGround({1.0f, 0.0f});
    // Each corner moves 0.05 towards the inside in x and z.
    glm::vec3 l0 = nearLeft + glm::vec3(0.05f, 0.0f, 0.05f);
    glm::vec3 l1 = farLeft + glm::vec3(0.05f, 0.0f, -0.05f);
    glm::vec3 r0 = nearRight + glm::vec3(-0.05f, 0.0f, 0.05f);
    glm::vec3 r1 = farRight + glm::vec3(-0.05f, 0.0f, -0.05f);
    // Without a camera the walls tilt as if it stood at (0, 10, 0), even when viewportPointToRay
    // supplies the corners.
    glm::vec3 cameraPosition = bricksCamera ? bricksCamera->transform().position() : glm::vec3(0.0f, 10.0f, 0.0f);
    const glm::vec3 up(0.0f, 1.0f, 0.0f), forward(0.0f, 0.0f, 1.0f), right(1.0f, 0.0f, 0.0f);

    auto sideWall = [&](Engine::GameObject* wall, const glm::vec3& a, const glm::vec3& b) {
        if (!wall) return;
        Engine::Transform& t = wall->transform();
        glm::vec3 position = (a + b) * 0.5f;
        t.SetPosition(position);
        t.SetLocalScale({1.0f, 1.0f, 2.0f * glm::length(b - a)});
        float yaw = SignedAngle(b - a, forward, up);
        // About the z axis this is atan2(x, y) of the offset to the camera: a wall at x = -5 under
        // a camera at (0, 10, 0) gets atan2(5, 10), about 26.6 degrees.
        float roll = SignedCentralAngle(cameraPosition - position, up, forward);
        t.SetEulerAngles({0.0f, -yaw, -roll});
    };
    sideWall(leftBoxObj.Get(), l0, l1);
    sideWall(rightBoxObj.Get(), r0, r1);

    auto endWall = [&](Engine::GameObject* wall, const glm::vec3& position, const glm::vec3& scale) {
        if (!wall) return;
        Engine::Transform& t = wall->transform();
        t.SetPosition(position);
        t.SetLocalScale(scale);
        float pitch = SignedCentralAngle(cameraPosition - position, up, right);
        // The 90 degree turn lays the wall's local z, which carries its length, along the world's
        // x axis.
        t.SetEulerAngles({0.0f, 90.0f, -pitch});
    };
    endWall(bottomBoxObj.Get(), (l0 + r0) * 0.5f + glm::vec3(0.0f, 0.0f, bottomBoxZOffset),
            {1.0f, 1.0f, glm::length(r0 - l0)});
    endWall(topBoxObj.Get(), (l1 + r1) * 0.5f + glm::vec3(0.0f, 0.0f, topBoxZOffset),
            {1.0f, glm::length(r1 - l0), glm::length(r1 - l1)});

    // The floor is an axis-aligned rectangle: its width comes from the far edge and its depth from
    // the left side.
    if (floorObj) {
        Engine::Transform& t = floorObj->transform();
        t.SetPosition({(l1.x + r1.x) * 0.5f, 0.0f, (l0.z + l1.z) * 0.5f});
        t.SetLocalScale({r1.x - l1.x, 1.0f, l1.z - l0.z});
    }
    if (spawnPoint && topBoxObj && bottomBoxObj) {
        Engine::Transform& t = spawnPoint->transform();
        glm::vec3 middle = (topBoxObj->transform().position() + bottomBoxObj->transform().position()) * 0.5f;
        // The end walls stand at y = 0, so adding the point's own height keeps it unchanged over
        // repeated updates.
        t.SetPosition(middle + up * t.position().y);
    }
}

float BuildingBoxBuilder::BoxZ() const { return topBoxObj ? topBoxObj->transform().position().z : 0.0f; }
glm::vec3 BuildingBoxBuilder::LeftBoxPos() const {
    return leftBoxObj ? leftBoxObj->transform().position() : glm::vec3(0.0f);
}
glm::vec3 BuildingBoxBuilder::RightBoxPos() const {
    return rightBoxObj ? rightBoxObj->transform().position() : glm::vec3(0.0f);
}
glm::vec3 BuildingBoxBuilder::BottomBoxPos() const {
    return bottomBoxObj ? bottomBoxObj->transform().position() : glm::vec3(0.0f);
}
// A far wall at z = 6 with the default offset gives 5.5; a missing wall counts as standing at the
// origin.
glm::vec3 BuildingBoxBuilder::TopBoxPos() const {
    return (topBoxObj ? topBoxObj->transform().position() : glm::vec3(0.0f)) - glm::vec3(0.0f, 0.0f, topBorderOffset);
}

}  // namespace Kestrum::ApplicationState::GameState::Box
