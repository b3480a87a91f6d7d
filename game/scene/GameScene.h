#pragma once
#include <glm/glm.hpp>

// The game scene: the brick box at the bottom of the screen seen from above by the bricks camera,
// the model above it seen by the model camera through a view of its own, the drag planes and
// teleport points between the two worlds, the instruction panel, lights, and the components
// that play it (controller, spawner, box, picking, dragging).
namespace Kestrum::Engine {
class Camera;
class GameObject;
}  // namespace Kestrum::Engine

namespace Kestrum::ApplicationState::GameState {
namespace Controller {
class GameController;
}
namespace Picking {
class BrickPickingController;
}
namespace Dragging {
class ConstructingBrickDragger;
}
namespace Camera {
class ModelCamera;
class ModelViewOrbit;
}  // namespace Camera
namespace Box {
class BuildingBoxBuilder;
class BricksSpawner;
}  // namespace Box
namespace Instruction {
class BricksInstructionView;
}
}  // namespace Kestrum::ApplicationState::GameState

namespace Kestrum::ApplicationState::GameState::Scene {

class GameSceneLayout;

/// The scene's main parts, for the scene's own wiring, autoplay, tests and benchmarks.
struct GameSceneObjects {
    Controller::GameController* controller = nullptr;
    Picking::BrickPickingController* picking = nullptr;
    Dragging::ConstructingBrickDragger* dragger = nullptr;
    Camera::ModelCamera* modelCamera = nullptr;
    Engine::Camera* bricksCamera = nullptr;
    Box::BuildingBoxBuilder* box = nullptr;
    Box::BricksSpawner* spawner = nullptr;
    Instruction::BricksInstructionView* panel = nullptr;
    GameSceneLayout* layout = nullptr;
    Engine::GameObject* modelRoot = nullptr;
    Camera::ModelViewOrbit* orbit = nullptr;
};

/// Where the model's world lies: far along x from the box's, and high enough that a brick
/// crossing over never dips below the height at which the game throws fallen bricks back.
inline constexpr float ModelWorldX = 100.0f;
inline constexpr float ModelWorldY = 20.0f;

/// Creates the game scene's objects in the active scene. The controller is set up but not
/// started: the scene's loader (or a test) calls its Init.
GameSceneObjects BuildGameScene();

/// The current game scene's parts (empty before BuildGameScene or after the scene went away).
GameSceneObjects CurrentGameScene();

}  // namespace Kestrum::ApplicationState::GameState::Scene
