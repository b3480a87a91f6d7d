/*
 * Ties each input scheme to a fixed number and gives its name as text.
 */
#pragma once
// How the player picks and moves bricks.
#include <cstdint>
#include <string>

namespace Kestrum::Infrastructure::Settings {

enum class InputType : std::int32_t { Drag = 1, Tap = 2, TapAndDrag = 3 };

inline std::string ToString(InputType type) {
    switch (type) {
        case InputType::Drag: return "Drag";
        case InputType::Tap: return "Tap";
        case InputType::TapAndDrag: return "TapAndDrag";
    }
    // A number outside the enumeration, such as 7, falls through the switch and comes back as "7".
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace Kestrum::Infrastructure::Settings
