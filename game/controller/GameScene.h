#pragma once
// The game scene's objects: the model's place and its camera, the brick box with its camera,
// walls, floor and spawner, the instruction picture maker and the game controller.
namespace Kestrum::Engine {
class Scene;
}

namespace Kestrum::ApplicationState::GameState::Controller {

/// The layer of the brick copies that instruction pictures are made of; no other camera draws it.
inline constexpr int InstructionPictureLayer = 11;

/// Creates the game scene's objects in the active scene.
void BuildGameScene(Engine::Scene& scene);

}  // namespace Kestrum::ApplicationState::GameState::Controller
