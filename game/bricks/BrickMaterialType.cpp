/*
 * Converts material types to names and back through one table indexed by the enum's value, so the
 * table's order must follow the enum.
 */
#include "game/bricks/BrickMaterialType.h"

#include <array>

namespace Kestrum::ApplicationState::GameState::Bricks {

namespace {
constexpr std::array<std::string_view, 6> Names = {"Solid", "Trans", "Pearl", "Rubber", "Metal", "Chrome"};
}

std::string ToString(BrickMaterialType type) {
    auto index = static_cast<std::size_t>(type);
    // Values outside the table, negative ones included, become their number: 7 gives "7", which
    // ParseBrickMaterialType does not read back.
    return index < Names.size() ? std::string(Names[index]) : std::to_string(static_cast<int>(type));
}

std::optional<BrickMaterialType> ParseBrickMaterialType(std::string_view name) {
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) return static_cast<BrickMaterialType>(i);
    return std::nullopt;
}

}  // namespace Kestrum::ApplicationState::GameState::Bricks
