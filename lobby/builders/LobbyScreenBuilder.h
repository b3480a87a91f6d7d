#pragma once
// The lobby's screens as scene builders: the main screen of each layout and the shop screen.
namespace Kestrum::Engine {
class GameObject;
class Transform;
}  // namespace Kestrum::Engine

namespace Kestrum::ApplicationState::LobbyState::Builders {

/// The carousel layout's main screen. Until the carousel arrives it shows the selected model.
Engine::GameObject* BuildLobbyScreenVariantA(Engine::Transform* parent);
/// The shelf layout's main screen: the models on shelves.
Engine::GameObject* BuildLobbyScreenVariantB(Engine::Transform* parent);
/// The shop screen: its title over an empty counter until the shop's offers arrive.
Engine::GameObject* BuildShopScreen(Engine::Transform* parent);

}  // namespace Kestrum::ApplicationState::LobbyState::Builders
