#pragma once
// The lobby's main screens as scene builders, one per layout (the shop: ShopScreenBuilder.h).
namespace Kestrum::Engine {
class GameObject;
class Transform;
}  // namespace Kestrum::Engine

namespace Kestrum::ApplicationState::LobbyState::Builders {

/// The carousel layout's main screen. Until the carousel arrives it shows the selected model.
Engine::GameObject* BuildLobbyScreenVariantA(Engine::Transform* parent);
/// The shelf layout's main screen: the models on shelves.
Engine::GameObject* BuildLobbyScreenVariantB(Engine::Transform* parent);

}  // namespace Kestrum::ApplicationState::LobbyState::Builders
