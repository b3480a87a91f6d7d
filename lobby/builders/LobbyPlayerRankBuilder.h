#pragma once
// The player's rank in the lobby: the bar under the header, from the second rank on; a rank-up
// not yet celebrated plays over the lobby.
namespace Kestrum::Engine {
class Transform;
}

namespace Kestrum::ApplicationState::LobbyState::Builders {

/// The rank view over the whole of `headerRoot` (the header template's full-screen root).
void BuildLobbyPlayerRank(Engine::Transform& headerRoot, float headerHeight);

}  // namespace Kestrum::ApplicationState::LobbyState::Builders
