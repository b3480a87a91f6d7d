#pragma once
// The pieces that join the game scene's components: picking's view of the game controller and of
// the box, and the two teleport points kept in line with the views.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/picking/PickingLinks.h"

namespace Kestrum::Engine {
class Camera;
}
namespace Kestrum::ApplicationState::GameState::Controller {
class GameController;
}
namespace Kestrum::ApplicationState::GameState::Bricks {
class GameBrick;
}
namespace Kestrum::ApplicationState::GameState::Box {
class BricksSpawner;
class BuildingBoxBuilder;
}  // namespace Kestrum::ApplicationState::GameState::Box

namespace Kestrum::ApplicationState::GameState::Scene {

/// Picking's calls, answered by the game controller (nothing happens while it is gone).
class GameControllerPicking final : public Picking::IBrickPickingGame {
public:
    explicit GameControllerPicking(Controller::GameController* controller);
    bool LoadIsComplete() const override;
    std::shared_ptr<Progress::BuildingBrick> GetPickingBrick(const std::string& coloredID) const override;
    std::vector<std::shared_ptr<Progress::BuildingBrick>> GetCurrentBuildingBricks() const override;
    bool TryPickBrick(Bricks::GameBrick* gameBrick, Bricks::GameBrick* modelBrick) override;
    void SpawnBrick(Bricks::GameBrick& brick) override;
    int GetCurrentBricksCount() const override;
    float ConnectBrickDiretionMultiplier() const override;

private:
    Engine::Ref<Controller::GameController> _controller;
};

/// The box's walls, as the box builder laid them out.
class BoxBuilderWalls final : public Picking::IBrickBox {
public:
    explicit BoxBuilderWalls(Box::BuildingBoxBuilder* box);
    float BoxZ() const override;
    glm::vec3 LeftBoxPos() const override;
    glm::vec3 RightBoxPos() const override;
    glm::vec3 BottomBoxPos() const override;
    glm::vec3 TopBoxPos() const override;

private:
    Engine::Ref<Box::BuildingBoxBuilder> _box;
};

/// Settings of FinishedBricksPhysics: what a copy made by Instantiate keeps.
struct FinishedBricksPhysicsSettings {
    Engine::Ref<Controller::GameController> controller;
    Engine::Ref<Box::BricksSpawner> spawner;
};

/// Takes the bricks that stand finished in the model out of the physics world: nothing collides
/// with them and no ray needs them (only the spots still to be built are hit by the model
/// camera's rays), so keeping hundreds of them as kinematic bodies would cost every physics step
/// for nothing. A spot filled by a brick of its kind may still have its own copy waiting in a later
/// batch: when the spawner drops that copy, its body is switched back on.
class FinishedBricksPhysics final : public Engine::Component, public FinishedBricksPhysicsSettings {
public:
    FinishedBricksPhysics() = default;
    FinishedBricksPhysics(const FinishedBricksPhysics& other)
        : Component(other), FinishedBricksPhysicsSettings(other) {}

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
    /// Bricks of the model taken out so far.
    int Trimmed() const { return _trimmed; }

private:
    Engine::Ref<Engine::GameObject> _model;
    std::vector<Engine::Ref<Bricks::GameBrick>> _bricks;
    int _installedSeen = -1;
    int _trimmed = 0;
    Engine::SubscriptionId _spawnSubscription = 0;
};

/// Settings of TeleportPointsAligner: what a copy made by Instantiate keeps.
struct TeleportPointsAlignerSettings {
    Engine::Ref<Engine::Camera> bricksCamera;
    Engine::Ref<Engine::Camera> modelCamera;
    Engine::Ref<Engine::GameObject> brickZoneTeleportPoint;
    Engine::Ref<Engine::GameObject> modelZoneTeleportPoint;
    /// The model view's drag plane: the point lies on it.
    Engine::Ref<Engine::GameObject> modelDragPlane;
    float brickZoneDraggingHeight = 1.0f;
};

/// Keeps the teleport points of the two views in line: the point where the finger leaves the box
/// view (on the box's drag plane) and the point the model view shows there (on its drag plane),
/// so that a brick crossing the border stays under the finger.
class TeleportPointsAligner final : public Engine::Component, public TeleportPointsAlignerSettings {
public:
    TeleportPointsAligner() = default;
    TeleportPointsAligner(const TeleportPointsAligner& other);
    void VisitReferences(Engine::ReferenceVisitor& references) override;

    void LateUpdate() override { Align(); }
    void Align();
};

}  // namespace Kestrum::ApplicationState::GameState::Scene
