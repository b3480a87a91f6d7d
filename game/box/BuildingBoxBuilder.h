#pragma once
// Lays the brick box out so that it fills exactly what the bricks camera sees: four walls, the
// floor and the spawn point, from the ground points of the camera's viewport corners.
#include <functional>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace Kestrum::Engine {
class Camera;
}

namespace Kestrum::ApplicationState::GameState::Box {

/// A half-line through a viewport point.
struct ViewportRay {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

class BuildingBoxBuilder final : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> leftBoxObj;
    Engine::Ref<Engine::GameObject> rightBoxObj;
    Engine::Ref<Engine::GameObject> bottomBoxObj;
    Engine::Ref<Engine::GameObject> topBoxObj;
    Engine::Ref<Engine::GameObject> floorObj;
    Engine::Ref<Engine::GameObject> spawnPoint;
    /// The camera that shows the box.
    Engine::Ref<Engine::Camera> bricksCamera;
    /// When set, answers the ray through a viewport point instead of the bricks camera (tools, tests).
    std::function<ViewportRay(glm::vec2)> viewportPointToRay;
    float topBorderOffset = 0.5f;
    float topBoxZOffset = 0.0f;
    float bottomBoxZOffset = 0.0f;

    void Awake() override { UpdateBuildingBox(); }
    /// Places walls, floor and spawn point for the current view.
    void UpdateBuildingBox();

    /// The far wall's world z.
    float BoxZ() const;
    glm::vec3 LeftBoxPos() const;
    glm::vec3 RightBoxPos() const;
    glm::vec3 BottomBoxPos() const;
    /// The far wall's position moved by -topBorderOffset along z.
    glm::vec3 TopBoxPos() const;

    /// Where the camera's ray through a viewport point meets the ground (y = 0).
    glm::vec3 ViewportToGround(glm::vec2 viewport) const;
    /// atan2(n . (d1 x d2), d1 . d2) in degrees.
    static float SignedCentralAngle(const glm::vec3& d1, const glm::vec3& d2, const glm::vec3& normal);
    /// The angle from u to v in degrees, negative when k . (u x v) is.
    static float SignedAngle(const glm::vec3& u, const glm::vec3& v, const glm::vec3& axis);

private:
    ViewportRay RayThrough(glm::vec2 viewport) const;
};

}  // namespace Kestrum::ApplicationState::GameState::Box
