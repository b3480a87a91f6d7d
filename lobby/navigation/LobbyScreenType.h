#pragma once
#include <cstdint>
#include <string>

namespace Kestrum::ApplicationState::LobbyState::Navigation {

/// The lobby's screens; only Lobby and Shop are built.
enum class LobbyScreenType : std::int32_t { Lobby = 0, Shop = 1, Sandbox = 3 };

std::string ToString(LobbyScreenType type);

}  // namespace Kestrum::ApplicationState::LobbyState::Navigation
