/*
 * Keeps a group's brick list in step with the object tree: Initialize fills it from the direct
 * children, and VisitBricks walks it in that order until the visitor answers false.
 */
#include "game/model/ModelBricksGroup.h"

#include "game/bricks/GameBrick.h"

namespace Kestrum::ApplicationState::GameState::Model {

bool ModelBricksGroup::VisitBricks(const BrickVisitor& visit) const {
    for (const auto& brick : bricks)
        if (!visit(brick.Get())) return false;
    return true;
}

void ModelBricksGroup::Initialize(ModelStage* parentStage, class GameModel* gameModel) {
    ModelStage::Initialize(parentStage, gameModel);
    // Cleared first, so that a repeated call does not list a brick twice.
    bricks.clear();
    for (Engine::Transform* child : transform().children()) {
        if (auto* brick = child->gameObject().GetComponent<Bricks::GameBrick>()) {
            bricks.emplace_back(brick);
            brick->SetModelBricksGroup(this);
        }
    }
}

void ModelBricksGroup::VisitReferences(Engine::ReferenceVisitor& references) {
    ModelStage::VisitReferences(references);
    references(bricks);
}

}  // namespace Kestrum::ApplicationState::GameState::Model
