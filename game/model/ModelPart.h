#pragma once
#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Geometry.h"
#include "engine/core/Routine.h"
#include "game/model/ModelStage.h"

namespace Kestrum::ApplicationState::GameState::Camera {
class ModelCameraSettings;
}

namespace Kestrum::ApplicationState::GameState::Model {

class ModelPositionSettings;

class ModelPart;

/// What a copy of a part keeps: its authored pose and install settings and its place in the tree.
struct ModelPartSettings {
    /// Local pose when installed in the parent.
    glm::vec3 ModelPosition{0.0f};
    glm::vec3 ModelRotation{0.0f};
    /// The direction in which the part slides into its place.
    glm::vec3 connectDirection{0.0f, -1.0f, 0.0f};
    /// Camera pose while this part is being installed.
    Engine::Ref<Camera::ModelCameraSettings> InstallingCameraSettings;
    /// Pose of the parent part while this part is being installed.
    Engine::Ref<ModelPositionSettings> InstallingRootPartPosition;

protected:
    bool _skipInstalling = false;
    Engine::Ref<ModelPart> _parentPart;
    glm::vec3 _connectPosition{0.0f};
};

/// A part of a model; it may hold sub-parts and phases. A finished part slides into its place in
/// its parent part, unless `SkipInstalling` is set.
class ModelPart final : public ModelRootStage, public ModelPartSettings {
public:
    ModelPart() = default;
    /// A copy keeps the settings; a pose animation belongs to the original.
    ModelPart(const ModelPart& other) : ModelRootStage(other), ModelPartSettings(other) {}

    bool SkipInstalling() const { return _skipInstalling; }
    void SetSkipInstalling(bool skip) { _skipInstalling = skip; }
    /// The parent stage when it is a part, else null.
    ModelPart* ParentPart() const { return _parentPart.Get(); }
    /// True while a pose animation's handle is held.
    bool Rotating() const { return _animatePartPositionRoutine.IsValid(); }

    void Initialize(ModelStage* parentStage, class GameModel* gameModel) override;
    void VisitReferences(Engine::ReferenceVisitor& references) override;

    /// Starts turning the part, about the centre of what is built of it, into the pose stored in
    /// `settings` (relative to the model root `modelTransform`).
    Engine::RoutineHandle AnimatePartPosition(const ModelPositionSettings* settings,
                                              const Engine::Transform& modelTransform);
    /// Stops a pose animation and restores the pivot at the pose reached.
    void StopAnimatePartPosition();
    /// Shows the part and slides it into its installed place.
    Engine::RoutineHandle AnimateInstallPart();
    /// The box around the visible bricks of the part's own phases (not of sub-parts), grown from
    /// the part's position.
    Engine::Bounds GetPartCurrentBounds() const;

private:
    Engine::Routine PoseRoutine(glm::vec3 targetPosition, glm::quat targetRotation, std::function<void()> returnAction);
    Engine::Routine InstallRoutine();
    void ShiftChildren(const glm::vec3& delta);

    Engine::RoutineHandle _animatePartPositionRoutine;
    glm::vec3 _speedVelocity{0.0f};
    std::function<void()> _returnPart;
};

}  // namespace Kestrum::ApplicationState::GameState::Model
