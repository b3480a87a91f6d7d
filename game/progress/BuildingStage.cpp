/*
 * Builds a progress tree beside a model's stages and tells which brick group is current and which
 * bricks it still lacks. Construction runs depth first: a node makes its children, each leaf lists
 * its bricks not yet installed, and the node then picks its current child. Later PickBrick
 * shortens a leaf's list, but the index in the enclosing nodes moves only through SetNextStage, so
 * the caller has to advance it. Installed() is read just once, while the tree is built.
 */
#include "game/progress/BuildingStage.h"

#include <algorithm>

#include "game/bricks/GameBrick.h"
#include "game/model/GameModel.h"
#include "game/model/ModelBricksGroup.h"
#include "game/model/ModelPart.h"
#include "game/model/ModelPhase.h"

namespace Kestrum::ApplicationState::GameState::Progress {

BuildingStage::BuildingStage(Model::ModelStage* modelStage, BuildingRootStage* rootStage)
    : _modelStage(modelStage), _rootStage(rootStage) {}

BuildingRootStage::BuildingRootStage(Model::ModelStage* modelStage, BuildingRootStage* rootStage)
    : BuildingStage(modelStage, rootStage) {
    auto* root = dynamic_cast<Model::ModelRootStage*>(modelStage);
    if (root) {
        for (const auto& child : root->Stages) {
            Model::ModelStage* stage = child.Get();
            if (!stage) continue;
            // A child of none of these three types gets no node, so indices here need not match
            // those of root->Stages.
            if (auto* part = dynamic_cast<Model::ModelPart*>(stage))
                Stages.push_back(std::make_unique<BuildingPart>(*part, this));
            else if (auto* phase = dynamic_cast<Model::ModelPhase*>(stage))
                Stages.push_back(std::make_unique<BuildingPhase>(*phase, this));
            else if (auto* group = dynamic_cast<Model::ModelBricksGroup*>(stage))
                Stages.push_back(std::make_unique<BuildingsBricksGroup>(*group, this));
        }
    }
    // Starting at the last child covers the case where all are complete: of three children, the
    // index stays 2 and IsCompleted() holds. If only the first is complete, the loop sets 1.
    // Without children it stays -1.
    _currentStageIndex = static_cast<int>(Stages.size()) - 1;
    for (std::size_t i = 0; i < Stages.size(); ++i) {
        if (!Stages[i]->IsCompleted()) {
            _currentStageIndex = static_cast<int>(i);
            break;
        }
    }
}

bool BuildingRootStage::IsCompleted() const {
    // A node without children has nothing to build (model data the loader refuses).
    if (Stages.empty()) return true;
    // Being last is not enough, and neither is a complete last child: with three children and
    // index 1 the node is still open.
    return _currentStageIndex == static_cast<int>(Stages.size()) - 1 && Stages.back()->IsCompleted();
}

BuildingStage* BuildingRootStage::CurrentStage() const {
    // SetNextStage() has no upper limit, so an index past the end has to give null here.
    if (_currentStageIndex < 0 || _currentStageIndex >= static_cast<int>(Stages.size())) return nullptr;
    return Stages[static_cast<std::size_t>(_currentStageIndex)].get();
}

BuildingsBricksGroup* BuildingRootStage::CurrentBricksGroup() const {
    BuildingStage* stage = CurrentStage();
    while (auto* node = dynamic_cast<BuildingRootStage*>(stage)) stage = node->CurrentStage();
    return dynamic_cast<BuildingsBricksGroup*>(stage);
}

BuildingModel::BuildingModel(Model::GameModel& gameModel) : BuildingRootStage(&gameModel, nullptr) {}

Model::GameModel* BuildingModel::GameModel() const { return static_cast<Model::GameModel*>(ModelStage()); }

BuildingPart::BuildingPart(Model::ModelPart& part, BuildingRootStage* rootStage)
    : BuildingRootStage(&part, rootStage) {}

Model::ModelPart* BuildingPart::ModelPart() const { return static_cast<Model::ModelPart*>(ModelStage()); }

BuildingPhase::BuildingPhase(Model::ModelPhase& phase, BuildingRootStage* rootStage)
    : BuildingRootStage(&phase, rootStage) {}

Model::ModelPhase* BuildingPhase::ModelPhase() const { return static_cast<Model::ModelPhase*>(ModelStage()); }

BuildingsBricksGroup::BuildingsBricksGroup(Model::ModelBricksGroup& group, BuildingRootStage* rootStage)
    : BuildingStage(&group, rootStage) {
    for (Bricks::GameBrick* brick : group.GetBuildingBricks()) {
        if (brick->Installed()) continue;
        std::string id = brick->ColoredID();
        // Bricks sharing a colour id join one kind: red, blue, red gives two kinds, with counts 2
        // and 1.
        auto kind = GetPickingBrick(id);
        if (!kind) {
            kind = std::make_shared<BuildingBrick>(id);
            _bricks.push_back(kind);
        }
        kind->modelBricks.emplace_back(brick);
    }
}

BuildingPhase* BuildingsBricksGroup::RootPhase() const { return dynamic_cast<BuildingPhase*>(RootStage()); }

std::shared_ptr<BuildingBrick> BuildingsBricksGroup::GetPickingBrick(const std::string& coloredID) const {
    for (const auto& kind : _bricks)
        if (kind->ColoredID() == coloredID) return kind;
    return nullptr;
}

bool BuildingsBricksGroup::PickBrick(const std::string& coloredID, Bricks::GameBrick* modelBrick) {
    auto kind = GetPickingBrick(coloredID);
    if (!kind) return false;
    auto& list = kind->modelBricks;
    if (!modelBrick) {
        if (!list.empty()) list.erase(list.begin());
    } else {
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& b) { return b.Get() == modelBrick; });
        if (it != list.end()) list.erase(it);
    }
    // An emptied kind has to go, since the group counts as complete only when _bricks is empty.
    // The local shared_ptr keeps `list` alive during the erase.
    if (list.empty()) std::erase(_bricks, kind);
    return true;
}

}  // namespace Kestrum::ApplicationState::GameState::Progress
