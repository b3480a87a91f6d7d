#pragma once
// The progress tree that mirrors a model instance while it is built: which part, phase and brick
// group is current, and which bricks the current group still misses, grouped by kind.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace Kestrum::ApplicationState::GameState::Bricks {
class GameBrick;
}
namespace Kestrum::ApplicationState::GameState::Model {
class ModelStage;
class GameModel;
class ModelPart;
class ModelPhase;
class ModelBricksGroup;
}  // namespace Kestrum::ApplicationState::GameState::Model

namespace Kestrum::ApplicationState::GameState::Progress {

class BuildingRootStage;
class BuildingsBricksGroup;

class BuildingStage {
public:
    BuildingStage(Model::ModelStage* modelStage, BuildingRootStage* rootStage);
    virtual ~BuildingStage() = default;
    BuildingStage(const BuildingStage&) = delete;
    BuildingStage& operator=(const BuildingStage&) = delete;

    /// The model stage this node mirrors.
    Model::ModelStage* ModelStage() const { return _modelStage.Get(); }
    /// The enclosing node; null for the top node.
    BuildingRootStage* RootStage() const { return _rootStage; }
    virtual bool IsCompleted() const = 0;

private:
    Engine::Ref<Model::ModelStage> _modelStage;
    BuildingRootStage* _rootStage;
};

/// A node with children, mirroring the model, a part or a phase.
class BuildingRootStage : public BuildingStage {
public:
    BuildingRootStage(Model::ModelStage* modelStage, BuildingRootStage* rootStage);

    std::vector<std::unique_ptr<BuildingStage>> Stages;

    /// The current child is the last one and it is complete.
    bool IsCompleted() const override;
    BuildingStage* CurrentStage() const;
    /// Follows the current children down; the group reached, or null.
    BuildingsBricksGroup* CurrentBricksGroup() const;
    /// Moves to the next child (the caller only calls it on a node that is not complete).
    void SetNextStage() { ++_currentStageIndex; }
    int CurrentStageIndex() const { return _currentStageIndex; }

private:
    int _currentStageIndex = -1;
};

class BuildingModel final : public BuildingRootStage {
public:
    /// Builds the whole tree for a model whose stored progress has been replayed.
    explicit BuildingModel(Model::GameModel& gameModel);
    Model::GameModel* GameModel() const;
};

class BuildingPart final : public BuildingRootStage {
public:
    BuildingPart(Model::ModelPart& part, BuildingRootStage* rootStage);
    Model::ModelPart* ModelPart() const;
};

class BuildingPhase final : public BuildingRootStage {
public:
    BuildingPhase(Model::ModelPhase& phase, BuildingRootStage* rootStage);
    Model::ModelPhase* ModelPhase() const;
};

/// One brick kind of one group: the group's model bricks of that kind still to install.
class BuildingBrick {
public:
    explicit BuildingBrick(std::string coloredID) : _coloredID(std::move(coloredID)) {}
    std::vector<Engine::Ref<Bricks::GameBrick>> modelBricks;
    int Count() const { return static_cast<int>(modelBricks.size()); }
    /// The kind's colour id (that of its first model brick).
    const std::string& ColoredID() const { return _coloredID; }

private:
    std::string _coloredID;
};

/// A leaf mirroring a brick group: the kinds it still needs, in order of first appearance.
class BuildingsBricksGroup final : public BuildingStage {
public:
    BuildingsBricksGroup(Model::ModelBricksGroup& group, BuildingRootStage* rootStage);

    bool IsCompleted() const override { return _bricks.empty(); }
    /// The enclosing node when it is a phase, else null.
    BuildingPhase* RootPhase() const;
    const std::vector<std::shared_ptr<BuildingBrick>>& Bricks() const { return _bricks; }
    /// The first kind whose first model brick has `coloredID`, or null.
    std::shared_ptr<BuildingBrick> GetPickingBrick(const std::string& coloredID) const;
    /// Takes one brick of that kind off the list (`modelBrick`, or the kind's first when null);
    /// false, changing nothing, when the group needs no such kind.
    bool PickBrick(const std::string& coloredID, Bricks::GameBrick* modelBrick);

private:
    std::vector<std::shared_ptr<BuildingBrick>> _bricks;
};

}  // namespace Kestrum::ApplicationState::GameState::Progress
