#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Kestrum::ApplicationState::GameState::Bricks {

/// The plastic a brick is made of. The names appear in resource paths and in a brick's colour id.
enum class BrickMaterialType : std::int32_t { Solid = 0, Trans = 1, Pearl = 2, Rubber = 3, Metal = 4, Chrome = 5 };

std::string ToString(BrickMaterialType type);
/// The type with exactly that name, or nullopt.
std::optional<BrickMaterialType> ParseBrickMaterialType(std::string_view name);

}  // namespace Kestrum::ApplicationState::GameState::Bricks
