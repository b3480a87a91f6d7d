#pragma once
// A piece of the lobby built by a function: it creates the object tree under `parent` and answers
// its root. The lobby factory "instantiates" a template by calling it.
#include <functional>

namespace Kestrum::Engine {
class GameObject;
class Transform;
}  // namespace Kestrum::Engine

namespace Kestrum::ApplicationState::LobbyState::Factory {

/// Builds under `parent` (null: at the scene's root) and answers the root object.
using LobbyTemplate = std::function<Engine::GameObject*(Engine::Transform* parent)>;

}  // namespace Kestrum::ApplicationState::LobbyState::Factory
