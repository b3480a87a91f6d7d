/*
 * Converts colour families to their names and back through one table indexed by enum value, so its
 * order must match the enum: 4 gives "Blue". A value outside the table, such as 9, becomes its
 * number as text; parsing is case-sensitive.
 */
#include "game/bricks/ColorFamily.h"

namespace Kestrum::ApplicationState::GameState::Bricks {

namespace {
constexpr std::array<std::string_view, AllColorFamilies.size()> Names = {"Red",    "Orange", "Yellow", "Green",  "Blue",
                                                                         "Purple", "Pink",   "Brown",  "Neutral"};
}

std::string ToString(ColorFamily family) {
    auto index = static_cast<std::size_t>(family);
    return index < Names.size() ? std::string(Names[index]) : std::to_string(static_cast<int>(family));
}

std::optional<ColorFamily> ParseColorFamily(std::string_view name) {
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) return static_cast<ColorFamily>(i);
    return std::nullopt;
}

}  // namespace Kestrum::ApplicationState::GameState::Bricks
