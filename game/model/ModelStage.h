#pragma once
// The nodes of a model's tree: the model, its parts, their phases and the brick groups. Each node
// is a component on its own object; the bricks are the groups' child objects.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Kestrum::ApplicationState::GameState::Bricks {
class GameBrick;
}

namespace Kestrum::ApplicationState::GameState::Model {

class GameModel;

class ModelStage : public Engine::Component {
public:
    /// Visits the bricks under the stage in build order (entries may be null); answers false when
    /// `visit` answered false and the walk stopped.
    using BrickVisitor = std::function<bool(Bricks::GameBrick*)>;

    /// The enclosing stage; null at the root.
    ModelStage* ParentStage() const { return _parentStage.Get(); }
    /// The root of the tree this stage belongs to.
    class GameModel* GameModel() const;

    /// Every brick under the stage, in build order.
    std::vector<Bricks::GameBrick*> GetAllBricks() const;
    /// GetAllBricks without the bricks the model never builds (and without missing entries).
    std::vector<Bricks::GameBrick*> GetBuildingBricks() const;
    /// True when every building brick under the stage is installed (true with none).
    bool IsCompleted() const;

    virtual bool VisitBricks(const BrickVisitor& visit) const = 0;
    /// Authoring set-up: stores the parent and the model.
    virtual void Initialize(ModelStage* parentStage, class GameModel* gameModel);

    void VisitReferences(Engine::ReferenceVisitor& references) override;

protected:
    Engine::Ref<ModelStage> _parentStage;
    Engine::Ref<class GameModel> _gameModel;

private:
    friend class GameModel;
    /// The size of the last GetBuildingBricks answer: the next one is made in one allocation.
    mutable std::size_t _buildingBricksSeen = 0;
    /// A replay's count of the bricks the stage still lacks, kept on the stage itself so that a
    /// replay needs no table of stages; it belongs to the replay whose number it carries.
    mutable int _openInReplay = 0;
    mutable std::uint64_t _countedInReplay = 0;
};

/// A stage with child stages, in the order of its child objects.
class ModelRootStage : public ModelStage {
public:
    std::vector<Engine::Ref<ModelStage>> Stages;

    bool VisitBricks(const BrickVisitor& visit) const override;
    void Initialize(ModelStage* parentStage, class GameModel* gameModel) override;
    void VisitReferences(Engine::ReferenceVisitor& references) override;
};

}  // namespace Kestrum::ApplicationState::GameState::Model
