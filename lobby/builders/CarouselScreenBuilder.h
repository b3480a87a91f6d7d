#pragma once
// The carousel layout's main screen as a scene builder: the model's 3D preview on a card with
// the previous and next buttons beside it, its information block, and the action button.
namespace Kestrum::Engine {
class GameObject;
class Transform;
}  // namespace Kestrum::Engine

namespace Kestrum::ApplicationState::LobbyState::Builders {

Engine::GameObject* BuildLobbyScreenVariantA(Engine::Transform* parent);

}  // namespace Kestrum::ApplicationState::LobbyState::Builders
