#pragma once
// The lobby header of each layout as a scene builder: the player's coins and gems and the
// settings button at the top of the screen, inside the safe area.
namespace Kestrum::Engine {
class GameObject;
class Transform;
}  // namespace Kestrum::Engine

namespace Kestrum::ApplicationState::LobbyState::Builders {

/// The carousel layout's header: white pills on the sky, a round settings button.
Engine::GameObject* BuildHeaderVariantA(Engine::Transform* parent);
/// The shelf layout's header: a deep blue band with the pills and the settings button on it.
Engine::GameObject* BuildHeaderVariantB(Engine::Transform* parent);

}  // namespace Kestrum::ApplicationState::LobbyState::Builders
