#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Kestrum::ApplicationState::LobbyState::Factory {

/// Which of the two lobby layouts is in use: the carousel (A) or the shelves (B).
enum class LobbyVariantType : std::int32_t { VariantA = 0, VariantB = 1 };

std::string ToString(LobbyVariantType type);
/// "VariantA" or "VariantB"; nullopt for anything else.
std::optional<LobbyVariantType> ParseLobbyVariantType(std::string_view name);

}  // namespace Kestrum::ApplicationState::LobbyState::Factory
