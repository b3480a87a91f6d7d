#pragma once
// The lobby's navigation bar of each layout as a scene builder: a Home and a Shop button at the
// bottom of the screen.
namespace Kestrum::Engine {
class GameObject;
class Transform;
}  // namespace Kestrum::Engine

namespace Kestrum::ApplicationState::LobbyState::Builders {

/// White bar; a green marking under the selected button.
Engine::GameObject* BuildNavigationBarVariantA(Engine::Transform* parent);
/// Deep blue bar; the selected button gets a filled tab, a bigger icon and a white label.
Engine::GameObject* BuildNavigationBarVariantB(Engine::Transform* parent);

}  // namespace Kestrum::ApplicationState::LobbyState::Builders
