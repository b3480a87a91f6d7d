/*
 * Gives the model's tree its links and its walk over the bricks. Initialize goes down from the
 * root, storing parent and model in each stage and collecting the child stages; VisitBricks later
 * follows those lists depth first. The brick queries are all built on that walk, so they see
 * nothing of a tree that has not been set up.
 */
#include "game/model/ModelStage.h"

#include "engine/core/Log.h"
#include "game/bricks/GameBrick.h"
#include "game/model/GameModel.h"

namespace Kestrum::ApplicationState::GameState::Model {

GameModel* ModelStage::GameModel() const { return _gameModel.Get(); }

std::vector<Bricks::GameBrick*> ModelStage::GetAllBricks() const {
    std::vector<Bricks::GameBrick*> bricks;
    VisitBricks([&](Bricks::GameBrick* brick) {
        bricks.push_back(brick);
        return true;
    });
    return bricks;
}

std::vector<Bricks::GameBrick*> ModelStage::GetBuildingBricks() const {
    std::vector<Bricks::GameBrick*> bricks;
    bricks.reserve(_buildingBricksSeen);
    VisitBricks([&](Bricks::GameBrick* brick) {
        if (brick && !brick->IgnoredByModel()) bricks.push_back(brick);
        return true;
    });
    _buildingBricksSeen = bricks.size();
    return bricks;
}

bool ModelStage::IsCompleted() const {
    // The first building brick not yet installed answers false and ends the walk.
    return VisitBricks(
        [](Bricks::GameBrick* brick) { return !brick || brick->IgnoredByModel() || brick->Installed(); });
}

void ModelStage::Initialize(ModelStage* parentStage, class GameModel* gameModel) {
    _parentStage = parentStage;
    _gameModel = gameModel;
}

void ModelStage::VisitReferences(Engine::ReferenceVisitor& references) { references(_parentStage, _gameModel); }

bool ModelRootStage::VisitBricks(const BrickVisitor& visit) const {
    // Answering true lets the walk go on to the sibling stages; it also makes an empty stage count
    // as completed.
    if (Stages.empty()) {
        Engine::Log::Error("Missed stages in root stage: {0}", gameObject().name());
        return true;
    }
    for (const auto& stage : Stages)
        if (stage && !stage->VisitBricks(visit)) return false;
    return true;
}

void ModelRootStage::Initialize(ModelStage* parentStage, class GameModel* gameModel) {
    ModelStage::Initialize(parentStage, gameModel);
    std::vector<Engine::Ref<ModelStage>> stages;
    for (Engine::Transform* child : transform().children()) {
        // Child objects without a stage component, such as the holder of the cameras, are passed
        // over together with what lies below them.
        if (auto* stage = child->gameObject().GetComponent<ModelStage>()) {
            stages.emplace_back(stage);
            stage->Initialize(this, gameModel);
        }
    }
    // The list is replaced only when its length or an entry differs.
    bool same = stages.size() == Stages.size();
    for (std::size_t i = 0; same && i < stages.size(); ++i) same = stages[i] == Stages[i];
    if (!same) Stages = std::move(stages);
}

void ModelRootStage::VisitReferences(Engine::ReferenceVisitor& references) {
    ModelStage::VisitReferences(references);
    references(Stages);
}

}  // namespace Kestrum::ApplicationState::GameState::Model
