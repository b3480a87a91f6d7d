#pragma once
// The families the colours of a library fall into. A player who cannot tell red from green, or
// blue from purple, tells the families apart by the symbol each one shows on the studs.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Kestrum::ApplicationState::GameState::Bricks {

enum class ColorFamily : std::int32_t {
    Red = 0,
    Orange = 1,
    Yellow = 2,
    Green = 3,
    Blue = 4,
    Purple = 5,
    Pink = 6,
    Brown = 7,
    Neutral = 8
};

/// Every family, in order.
inline constexpr std::array<ColorFamily, 9> AllColorFamilies = {
    ColorFamily::Red,    ColorFamily::Orange, ColorFamily::Yellow, ColorFamily::Green,  ColorFamily::Blue,
    ColorFamily::Purple, ColorFamily::Pink,   ColorFamily::Brown,  ColorFamily::Neutral};

/// The family's name as colour libraries write it ("Red").
std::string ToString(ColorFamily family);
/// The family of exactly that name, or nullopt.
std::optional<ColorFamily> ParseColorFamily(std::string_view name);

}  // namespace Kestrum::ApplicationState::GameState::Bricks
