/*
 * Converts a part's pose between the world and its stored form, SavePosition being the inverse of
 * LoadPosition. The position follows the model root, while the rotation is kept in world terms, so
 * turning the root leaves it unchanged.
 */
#include "game/model/ModelPositionSettings.h"

#include "engine/scene/Transform.h"

namespace Kestrum::ApplicationState::GameState::Model {

void ModelPositionSettings::LoadPosition(glm::vec3& position, glm::quat& rotation,
                                         const Engine::Transform& modelRootTransform) const {
    position = modelRootTransform.TransformPoint(Position);
    rotation = Engine::EulerToQuat(Rotation);
}

void ModelPositionSettings::SavePosition(const Engine::Transform& partTransform,
                                         const Engine::Transform& modelRootTransform) {
    Position = modelRootTransform.InverseTransformPoint(partTransform.position());
    Rotation = Engine::QuatToEuler(partTransform.rotation());
}

}  // namespace Kestrum::ApplicationState::GameState::Model
