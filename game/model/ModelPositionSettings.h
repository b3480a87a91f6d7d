#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"

namespace Kestrum::ApplicationState::GameState::Model {

/// A stored pose of a part: a position relative to the model root and a world rotation.
class ModelPositionSettings final : public Engine::Component {
public:
    glm::vec3 Position{0.0f};
    /// Euler angles in degrees, each in [0, 360).
    glm::vec3 Rotation{0.0f};

    /// The pose in world space for a model whose root is `modelRootTransform`.
    void LoadPosition(glm::vec3& position, glm::quat& rotation, const Engine::Transform& modelRootTransform) const;
    /// Authoring: stores the part's current pose.
    void SavePosition(const Engine::Transform& partTransform, const Engine::Transform& modelRootTransform);
};

}  // namespace Kestrum::ApplicationState::GameState::Model
