#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace Kestrum::ApplicationState::GameState::Camera {

/// A camera pose authored into a model: the rig's pivot position, its pitch and the camera's
/// distance behind the pivot.
class ModelCameraSettings final : public Engine::Component {
public:
    glm::vec3 position{0.0f};
    float rotationX = 0.0f;
    float distance = 10.0f;

    const glm::vec3& Position() const { return position; }
    float RotationX() const { return rotationX; }
    float Distance() const { return distance; }
};

}  // namespace Kestrum::ApplicationState::GameState::Camera
