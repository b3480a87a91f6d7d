#pragma once
// Print textures drawn from code: a smiling face, a window pane, the numbers 1 to 3, an eye, a
// star, a snowflake, an anchor and a clock face. The
// materials pool loads them as "Textures/BricksPrints/<name>"; kestrum-print-gen writes them there.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrum::ApplicationState::GameState::Bricks {

/// RGBA pixels with straight alpha, top row first.
struct BrickPrintImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class BrickPrintGenerator {
public:
    /// Width and height of every print.
    static constexpr int Size = 128;
    /// Pixels along each edge left transparent: bare faces of a brick sample the corner texel,
    /// and filtering at the print's own edge must not smear ink onto them.
    static constexpr int ClearBorder = 2;

    /// The names of every print, as bricks name them in their PrintName.
    static const std::vector<std::string>& Names();
    /// The print of that name, or nullopt for a name it does not know.
    static std::optional<BrickPrintImage> Generate(std::string_view name);
};

}  // namespace Kestrum::ApplicationState::GameState::Bricks
