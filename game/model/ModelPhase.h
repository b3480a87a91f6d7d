#pragma once
#include "engine/core/Routine.h"
#include "game/model/ModelStage.h"

namespace Kestrum::ApplicationState::GameState::Camera {
class ModelCameraSettings;
}

namespace Kestrum::ApplicationState::GameState::Model {

class ModelPart;
class ModelPositionSettings;

/// A building phase of a part: its groups are built while the part holds the phase's pose and the
/// camera the phase's placement.
class ModelPhase final : public ModelRootStage {
public:
    Engine::Ref<Camera::ModelCameraSettings> PhaseCameraSettings;
    Engine::Ref<ModelPositionSettings> PhasePartPositionSettings;

    /// The parent stage when it is a part, else null.
    ModelPart* ParentPart() const { return _parentPart.Get(); }

    void Initialize(ModelStage* parentStage, class GameModel* gameModel) override;
    void VisitReferences(Engine::ReferenceVisitor& references) override;

    /// Moves the parent part into this phase's pose.
    Engine::RoutineHandle AnimatePartPosition(const Engine::Transform& modelTransform);

private:
    Engine::Ref<ModelPart> _parentPart;
};

}  // namespace Kestrum::ApplicationState::GameState::Model
