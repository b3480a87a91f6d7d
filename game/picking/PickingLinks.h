#pragma once
// What brick picking asks of the rest of the game scene: the building game (the game
// controller), the box's walls, the tutorial finger and hint, and the help hint. Each is a small
// interface so that picking can be set up with whatever the scene has; a missing one is skipped.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "application/settings/InputType.h"

namespace Kestrum::ApplicationState::GameState::Bricks {
class GameBrick;
}
namespace Kestrum::ApplicationState::GameState::Progress {
class BuildingBrick;
}

namespace Kestrum::ApplicationState::GameState::Picking {

/// The calls picking makes on the game controller.
class IBrickPickingGame {
public:
    virtual ~IBrickPickingGame() = default;
    virtual bool LoadIsComplete() const = 0;
    /// The current group's kind for that colour id, or null when the step does not need it.
    virtual std::shared_ptr<Progress::BuildingBrick> GetPickingBrick(const std::string& coloredID) const = 0;
    virtual std::vector<std::shared_ptr<Progress::BuildingBrick>> GetCurrentBuildingBricks() const = 0;
    /// True when the controller accepted the loose brick and started installing it.
    virtual bool TryPickBrick(Bricks::GameBrick* gameBrick, Bricks::GameBrick* modelBrick) = 0;
    /// Throws the brick back into the box.
    virtual void SpawnBrick(Bricks::GameBrick& brick) = 0;
    virtual int GetCurrentBricksCount() const = 0;
    virtual float ConnectBrickDiretionMultiplier() const = 0;
};

/// The box's walls, as laid out for the bricks camera.
class IBrickBox {
public:
    virtual ~IBrickBox() = default;
    /// The far wall's world z.
    virtual float BoxZ() const = 0;
    virtual glm::vec3 LeftBoxPos() const = 0;
    virtual glm::vec3 RightBoxPos() const = 0;
    virtual glm::vec3 BottomBoxPos() const = 0;
    /// The far wall moved inwards by its border offset.
    virtual glm::vec3 TopBoxPos() const = 0;
};

class ITutorialFingerView {
public:
    virtual ~ITutorialFingerView() = default;
    virtual void Activate(bool active) = 0;
    /// The loose brick the finger points at, or null.
    virtual Bricks::GameBrick* AttachedBrick() const = 0;
};

class ITutorialHintView {
public:
    virtual ~ITutorialHintView() = default;
    virtual void Activate(bool active) = 0;
    virtual void SetInputType(Infrastructure::Settings::InputType type) = 0;
};

class IHelpSelect {
public:
    virtual ~IHelpSelect() = default;
    /// Starts the wait for the help hint again.
    virtual void ResetShowHelp() = 0;
};

}  // namespace Kestrum::ApplicationState::GameState::Picking
