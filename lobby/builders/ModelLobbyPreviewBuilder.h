#pragma once
// The carousel's 3D preview as a scene builder: a stage far below the lobby with the turning
// model's root, a floor its bricks fall onto, the spawner of the loose-brick heap, a light and the
// camera that draws it into a picture for the screen.
namespace Kestrum::Engine {
class GameObject;
class Transform;
}  // namespace Kestrum::Engine

namespace Kestrum::ApplicationState::LobbyState::Builders {

/// The preview's root, with ModelLobbyPreview on it (`parent` null: at the scene's top level).
Engine::GameObject* BuildModelLobbyPreview(Engine::Transform* parent);

}  // namespace Kestrum::ApplicationState::LobbyState::Builders
