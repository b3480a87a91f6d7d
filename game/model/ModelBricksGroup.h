#pragma once
#include <vector>

#include "game/model/ModelStage.h"

namespace Kestrum::ApplicationState::GameState::Model {

/// Bricks built together: the bricks among the group object's direct children, in child order.
class ModelBricksGroup final : public ModelStage {
public:
    std::vector<Engine::Ref<Bricks::GameBrick>> bricks;

    bool VisitBricks(const BrickVisitor& visit) const override;
    /// Also rebuilds `bricks` from the children and points each brick at this group.
    void Initialize(ModelStage* parentStage, class GameModel* gameModel) override;
    void VisitReferences(Engine::ReferenceVisitor& references) override;
};

}  // namespace Kestrum::ApplicationState::GameState::Model
