/*
 * Ties a phase to the part directly above it and leaves the moving to that part. Without such a
 * part, a request for the pose answers an empty handle.
 */
#include "game/model/ModelPhase.h"

#include "game/camera/ModelCameraSettings.h"
#include "game/model/ModelPart.h"
#include "game/model/ModelPositionSettings.h"

namespace Kestrum::ApplicationState::GameState::Model {

void ModelPhase::Initialize(ModelStage* parentStage, class GameModel* gameModel) {
    ModelRootStage::Initialize(parentStage, gameModel);
    _parentPart = dynamic_cast<ModelPart*>(parentStage);
}

void ModelPhase::VisitReferences(Engine::ReferenceVisitor& references) {
    ModelRootStage::VisitReferences(references);
    references(PhaseCameraSettings, PhasePartPositionSettings, _parentPart);
}

Engine::RoutineHandle ModelPhase::AnimatePartPosition(const Engine::Transform& modelTransform) {
    if (!_parentPart) return {};
    // A phase without a stored pose passes null, which ends a running turn and starts none.
    return _parentPart->AnimatePartPosition(PhasePartPositionSettings.Get(), modelTransform);
}

}  // namespace Kestrum::ApplicationState::GameState::Model
