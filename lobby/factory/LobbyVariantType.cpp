/*
 * Converts a layout to and from its name. Names match exactly, case included; a value outside the
 * enum, say 5, prints as "5", which ParseLobbyVariantType does not read back.
 */
#include "lobby/factory/LobbyVariantType.h"

namespace Kestrum::ApplicationState::LobbyState::Factory {

std::string ToString(LobbyVariantType type) {
    switch (type) {
        case LobbyVariantType::VariantA: return "VariantA";
        case LobbyVariantType::VariantB: return "VariantB";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

std::optional<LobbyVariantType> ParseLobbyVariantType(std::string_view name) {
    if (name == "VariantA") return LobbyVariantType::VariantA;
    if (name == "VariantB") return LobbyVariantType::VariantB;
    return std::nullopt;
}

}  // namespace Kestrum::ApplicationState::LobbyState::Factory
