#pragma once
// The "Game" scene: everything the building game shows and plays (built by Scene::BuildGameScene),
// the loader that starts the controller, and the autoplay when the game plays itself.
namespace Kestrum::Engine {
class Scene;
}

namespace Kestrum::ApplicationState::GameState::Controller {

/// The layer of the brick copies that instruction pictures are made of; no other camera draws it.
inline constexpr int InstructionPictureLayer = 11;

/// Creates the game scene's objects in the active scene.
void BuildGameScene(Engine::Scene& scene);

}  // namespace Kestrum::ApplicationState::GameState::Controller
