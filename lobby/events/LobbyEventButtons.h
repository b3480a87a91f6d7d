#pragma once
// The daily reward button and the seasonal event's button on the lobby's main screen.
namespace Kestrum::Engine {
class Transform;
}

namespace Kestrum::ApplicationState::LobbyState::Events {

/// Builds both buttons at the right edge of `area` (the screen's safe area), under the header.
void BuildLobbyEventButtons(Engine::Transform& area);

}  // namespace Kestrum::ApplicationState::LobbyState::Events
