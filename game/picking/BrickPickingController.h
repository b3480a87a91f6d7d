#pragma once
// Turns the player's touches into brick actions. Each frame it reads the presses that began, are
// held and ended, casts rays from the camera that shows the box, and decides for the touched
// brick between dragging it to the model, pushing it around the box on a joint, flying it to its
// place (a short tap on a brick the step needs) and shaking it red (a tap on one it does not).
// It also decides when the tutorial finger shows, and owns the help hint.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "application/settings/InputType.h"
#include "engine/core/Routine.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "game/input/IInputController.h"
#include "game/picking/PickingLinks.h"

namespace Kestrum::Engine {
class Camera;
class Collider;
class DragJoint;
}  // namespace Kestrum::Engine
namespace Kestrum::Meta::Models {
class IModelsService;
}
namespace Kestrum::Config {
struct GamePlayConfig;
}
namespace Kestrum::ApplicationState::GameState::Camera {
class ModelCamera;
}
namespace Kestrum::ApplicationState::GameState::Dragging {
class ConstructingBrickDragger;
}

namespace Kestrum::ApplicationState::GameState::Picking {

/// What a copy of the picking controller keeps: its scene wiring and tuning.
struct BrickPickingControllerSettings {
    std::shared_ptr<IBrickPickingGame> gameController;
    Engine::Ref<Engine::Camera> mainCamera;
    Engine::Ref<Engine::DragJoint> dragJoint;
    /// Horizontal plane on "DragPlane" that rays hit while a brick is pushed.
    Engine::Ref<Engine::GameObject> dragPlane;
    float clickThresholdTime = 0.1f;
    std::shared_ptr<ITutorialFingerView> tutorialFingerObject;
    std::shared_ptr<ITutorialHintView> tutorialHintObject;
    /// Shown exactly when the model tutorial is complete.
    std::vector<Engine::Ref<Engine::GameObject>> tutorialHideObjects;
    float shakeSpeed = 30.0f;
    float shakeStrength = 0.1f;
    float shakeTime = 1.0f;
    std::shared_ptr<IBrickBox> bricksZoneBox;
    /// Its rotation is the box's display rotation.
    Engine::Ref<Engine::GameObject> brickPoint;
    Engine::Ref<Camera::ModelCamera> modelCamera;
    Engine::Ref<Dragging::ConstructingBrickDragger> dragger;
    Engine::Ref<Engine::GameObject> brickZoneTeleportPoint;
    Engine::Ref<Engine::GameObject> modelZoneTeleportPoint;
    float brickLiftHeight = 0.35f;
    float brickRotationSpeed = 20.0f;
    float speedInModelZone = 0.3f;
    float speedInBrickZone = 0.3f;
    float tutorFingerHoldTimeout = 1.0f;
    /// Makes the help hint when the component is created (null: no help hint).
    std::function<std::unique_ptr<IHelpSelect>()> helpSelectFactory;
};

class BrickPickingController final : public Engine::Component, public BrickPickingControllerSettings {
public:
    using InputType = Infrastructure::Settings::InputType;
    static constexpr glm::vec4 FlyOutlineColor{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 ShakeOutlineColor{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr float RayLength = 100.0f;

    BrickPickingController();
    BrickPickingController(const BrickPickingController& other);
    ~BrickPickingController() override;
    void VisitReferences(Engine::ReferenceVisitor& references) override;

    InputType GetInputType() const { return _inputType; }
    void SetInputType(InputType type);

    /// Replaces the touch input (the mouse implementation, tests).
    void SetInputController(std::unique_ptr<Input::IInputController> controller) {
        _inputController = std::move(controller);
    }

    void Awake() override;
    void Update() override;

    /// The brick on the collider's object or its nearest ancestor, or null.
    static Bricks::GameBrick* GetBrickByCollider(const Engine::Collider* collider);
    /// The brick a press at this screen point would take in the box (the ray picking casts), or null.
    Bricks::GameBrick* BrickUnderPress(const glm::vec3& screen, Engine::RaycastHit* hit = nullptr) const;
    /// The model brick (built or a ghost spot) the model camera shows at this screen point, or null.
    Bricks::GameBrick* ModelBrickUnderPress(const glm::vec3& screen) const;

    /// A tap on the selected brick: a needed one flies to its place, another one shakes.
    void HandleTapBrick();
    /// Flies a needed brick to the nearest free spot of its kind, then offers it.
    Engine::Routine MoveBrickToBrickZone(Engine::Ref<Bricks::GameBrick> brick);
    /// Shakes a brick the step does not need, red, inside the box.
    Engine::Routine ShakeBrick(Engine::Ref<Bricks::GameBrick> brick);
    /// The model brick under the dragged brick is a current spot of its own kind.
    bool CheckTargetOverlayedBrick();
    void TryShowHelp();

    // State, for the game screen, autoplay and tests.
    Bricks::GameBrick* SelectedGameBrick() const { return selectedGameBrick.Get(); }
    int SelectedInputPress() const { return selectedInputPress; }
    Bricks::GameBrick* TargetOverlayBrick() const { return targetOverlayBrick.Get(); }
    bool IsFlying(const Bricks::GameBrick* brick) const;
    bool IsShaking(const Bricks::GameBrick* brick) const;
    /// The spot a flying brick goes to, or null.
    Bricks::GameBrick* FlightDestination(const Bricks::GameBrick* brick) const;
    std::size_t FlyingCount() const;
    std::size_t ShakingCount() const;
    float LastBrickTouchTime() const { return lastBrickTouchTime; }
    IHelpSelect* HelpSelect() const { return helpSelect.get(); }
    /// The model bricks of every building brick of the current group, in group order.
    std::vector<Engine::Ref<Bricks::GameBrick>> CurrentModelBricks() const;

    /// Keeps a shaking brick inside the box: the x/z shift that moves the eight corners of
    /// `bounds` inside the walls (zero when all are inside).
    static glm::vec2 BoxCorrection(const glm::vec3& boundsMin, const glm::vec3& boundsMax, float leftX, float rightX,
                                   float topZ, float bottomZ, bool& outside);

private:
    void HandlePressesDown();
    void HandlePressesHeld();
    void HandlePressesUp();
    void UpdateTutorialFinger();
    void ClearSelection();
    void ForgetGoneBricks();
    void PlaySound(bool error) const;
    bool InputAllowsDrag() const { return _inputType == InputType::Drag || _inputType == InputType::TapAndDrag; }
    float Now() const;
    /// Where a flight ends: the destination moved back along its connect direction, in world space.
    glm::vec3 FlightEndPoint(Bricks::GameBrick& destination) const;
    bool IsNeeded(Bricks::GameBrick& brick) const;

    InputType _inputType = InputType::TapAndDrag;
    std::unique_ptr<Input::IInputController> _inputController;
    std::vector<int> brickPickPressedDown;
    std::vector<int> brickPickPressedHeld;
    std::vector<int> brickPickPressedUp;
    std::vector<std::pair<Engine::Ref<Bricks::GameBrick>, Engine::Ref<Bricks::GameBrick>>> bricksInMoving;
    std::vector<Engine::Ref<Bricks::GameBrick>> bricksInShaking;
    int selectedInputPress = 0;
    Engine::LayerMask pickingBrickLayerMask;
    Engine::LayerMask brickLayerMask;
    Engine::LayerMask dragPlaneLayerMask;
    float lastBrickTouchTime = 0.0f;
    float clickDownTime = 0.0f;
    Engine::Ref<Bricks::GameBrick> targetOverlayBrick;
    Engine::Ref<Bricks::GameBrick> selectedGameBrick;
    /// The ray hits under a dragged brick, kept from frame to frame.
    std::vector<Engine::RaycastHit> _overlayHits;
    std::unique_ptr<IHelpSelect> helpSelect;
    Meta::Models::IModelsService* _modelsService = nullptr;
    std::shared_ptr<const Config::GamePlayConfig> _gameplayConfig;
};

}  // namespace Kestrum::ApplicationState::GameState::Picking
