#pragma once
// The daily reward button and the seasonal event's button on the lobby's main screen.
namespace Kestrum::Engine {
class Transform;
}

namespace Kestrum::ApplicationState::LobbyState::Events {

/// Builds both buttons into `area` (the screen's safe area): the daily rewards at the bottom left, the
/// gifts at the bottom right, beside the action button.
void BuildLobbyEventButtons(Engine::Transform& area);

}  // namespace Kestrum::ApplicationState::LobbyState::Events
