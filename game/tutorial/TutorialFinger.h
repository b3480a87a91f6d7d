#pragma once
// The animated finger of the first model: in screen space over the brick in the box, it pulses as
// a tap, glides to the brick's ghost spot in the model as a drag, or does both in turn, until the
// model tutorial is complete. The brick picking controller shows and hides it every frame.
#include <glm/glm.hpp>

#include "application/settings/InputType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/controller/GameControllerLinks.h"

namespace Kestrum::Engine {
class Camera;
class GameObject;
}  // namespace Kestrum::Engine

namespace Kestrum::Features::Tutorial {

/// Where the finger takes the input mode from (the brick picking controller).
class IInputTypeSource {
public:
    virtual ~IInputTypeSource() = default;
    virtual Infrastructure::Settings::InputType GetInputType() const = 0;
};

class TutorialFinger final : public Engine::Component, public ApplicationState::GameState::Controller::ITutorialFinger {
public:
    enum class TapAndDragState { Tapping = 0, MovingToTarget = 1, ReturningToBrick = 2 };
    using GameBrick = ApplicationState::GameState::Bricks::GameBrick;

    TutorialFinger() = default;
    TutorialFinger(const TutorialFinger&) = delete;

    /// Squared screen distance in pixels below which the finger is at a point.
    static constexpr float NearDistanceSquared = 5.0f;
    /// Squared distance of scales below which a scale has reached its end.
    static constexpr float ScaleReachedSquared = 0.001f;

    Engine::Ref<Engine::Camera> bricksCamera;
    Engine::Ref<Engine::Camera> modelCamera;
    /// The input mode comes from here on the first frame (TapAndDrag when unset).
    Engine::Ref<IInputTypeSource> brickPickingController;
    float animateMoveSpeed = 150.0f;
    float scaleLimit = 0.8f;
    float scaleChange = 0.005f;
    /// The finger image: shown and hidden by Activate.
    Engine::Ref<Engine::GameObject> finger;
    int tapAndDragTapCount = 3;

    /// The brick in the box to pick and its spot in the model.
    void SetBricks(GameBrick* attached, GameBrick* target) override;
    void Activate(bool active);
    GameBrick* AttachedBrick() const { return attachedBrick.Get(); }
    GameBrick* TargetBrick() const { return targetBrick.Get(); }
    bool IsActive() const { return isActive; }
    Infrastructure::Settings::InputType GetInputType() const { return inputType; }
    TapAndDragState State() const { return tapAndDragState; }
    int TapsDone() const { return tapCount; }

    void Start() override;
    void Update() override;

private:
    glm::vec3 BrickPoint() const;
    glm::vec3 TargetPoint() const;
    void MoveTo(const glm::vec3& screenPoint);
    glm::vec3 Position() const;
    static bool Near(const glm::vec3& a, const glm::vec3& b);
    bool ScaleAt(const glm::vec3& scale) const;
    /// One frame of the tap pulse; true when a shrink has just reached the limit.
    bool Pulse();
    void Shrink();
    void Grow();
    void Glide(const glm::vec3& to);
    void TakeBrickScale();

    Engine::Ref<GameBrick> attachedBrick;
    Engine::Ref<GameBrick> targetBrick;
    bool isActive = false;
    Infrastructure::Settings::InputType inputType = Infrastructure::Settings::InputType::TapAndDrag;
    glm::vec3 _scaleLimit{0.8f};
    glm::vec3 _scaleChange{0.005f};
    bool tapScaleIncrease = false;
    TapAndDragState tapAndDragState = TapAndDragState::Tapping;
    int tapCount = 0;
    glm::vec3 velocity{0.0f};
    bool _hiddenForGood = false;
};

}  // namespace Kestrum::Features::Tutorial
