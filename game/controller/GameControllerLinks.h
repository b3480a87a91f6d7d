#pragma once
// What the game controller asks of the other components of the game scene: the instruction
// panel, the model camera rig, the play timer, the completion screen, the tutorial finger and the
// instruction picture maker. Each is implemented by its component; a missing one is skipped.
#include <memory>
#include <string>
#include <vector>

namespace Kestrum::Engine {
class GameObject;
class Texture2D;
}  // namespace Kestrum::Engine
namespace Kestrum::ApplicationState::GameState::Bricks {
class GameBrick;
}
namespace Kestrum::ApplicationState::GameState::Camera {
class ModelCameraSettings;
}
namespace Kestrum::ApplicationState::GameState::Progress {
class BuildingBrick;
}

namespace Kestrum::ApplicationState::GameState::Controller {

/// One cell of the instruction panel: a brick kind of the current step, its picture and the
/// library name of its colour ("DarkRed").
struct InstructionBrickCellViewData {
    std::shared_ptr<Progress::BuildingBrick> Brick;
    std::shared_ptr<Engine::Texture2D> Texture;
    std::string ColorName;
};

class IBricksInstructionView {
public:
    virtual ~IBricksInstructionView() = default;
    virtual void SetBricks(const std::vector<InstructionBrickCellViewData>& bricks) = 0;
    virtual void UpdateProgress(int installedBricksCount, int maxBricks) = 0;
    virtual void UpdateCells() = 0;
    /// The model is finished: the panel goes away.
    virtual void Hide() = 0;
};

class IModelCameraRig {
public:
    virtual ~IModelCameraRig() = default;
    virtual void AnimateCamera(const Camera::ModelCameraSettings& settings) = 0;
    virtual bool Animating() const = 0;
    /// A step is complete: a rig the player turned away glides back to its authored pose.
    virtual void ReturnToAuthoredPose() {}
};

class IGameTimer {
public:
    virtual ~IGameTimer() = default;
    virtual float Seconds() const = 0;
    virtual void SetSeconds(float seconds) = 0;
    virtual void StartTimer() = 0;
    virtual void StopTimer() = 0;
};

class ICompletionScreen {
public:
    virtual ~ICompletionScreen() = default;
    virtual void StartEndGame(int rewardValue, bool showDoubleReward, bool isNewRecord) = 0;
    virtual void UpdateMergedRewardAmount(int amount) = 0;
};

class ITutorialFinger {
public:
    virtual ~ITutorialFinger() = default;
    /// `attached`: the loose brick to pick; `target`: its spot in the model.
    virtual void SetBricks(Bricks::GameBrick* attached, Bricks::GameBrick* target) = 0;
};

class IBrickInstructionTextureCreator {
public:
    virtual ~IBrickInstructionTextureCreator() = default;
    /// A new picture of the brick object; the caller owns it.
    virtual std::shared_ptr<Engine::Texture2D> GetTexture(Engine::GameObject& brickObject) = 0;
};

}  // namespace Kestrum::ApplicationState::GameState::Controller
