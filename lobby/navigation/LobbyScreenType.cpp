/*
 * Gives the three named screens their names and turns other values into their number, so a cast 2
 * comes out as "2".
 */
#include "lobby/navigation/LobbyScreenType.h"

namespace Kestrum::ApplicationState::LobbyState::Navigation {

std::string ToString(LobbyScreenType type) {
    switch (type) {
        case LobbyScreenType::Lobby: return "Lobby";
        case LobbyScreenType::Shop: return "Shop";
        case LobbyScreenType::Sandbox: return "Sandbox";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace Kestrum::ApplicationState::LobbyState::Navigation
