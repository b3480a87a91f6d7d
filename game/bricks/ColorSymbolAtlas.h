#pragma once
// The symbols that tell colour families apart on the studs of bricks, drawn from code into one
// texture: a grid of cells, one per family, white ink in the alpha channel on a clear ground.
// Every symbol looks different however the brick is turned (a cross and an X would not).
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "game/bricks/ColorFamily.h"

namespace Kestrum::Engine {
class Texture2D;
}

namespace Kestrum::ApplicationState::GameState::Bricks {

/// What a family shows on a stud.
enum class ColorSymbol : std::int32_t { Dot, Star, Triangle, Stripe, Ring, Cross, TwoDots, Bars, Frame };

class ColorSymbolAtlas {
public:
    /// Pixels per cell edge, and cells per atlas edge.
    static constexpr int CellSize = 64;
    static constexpr int CellsPerRow = 4;
    static constexpr int Size = CellSize * CellsPerRow;

    static ColorSymbol SymbolFor(ColorFamily family);
    /// The family's cell in texture coordinates: x, y of its bottom-left corner, width, height.
    static glm::vec4 CellRect(ColorFamily family);
    /// The atlas's RGBA pixels, bottom row first; the same bytes on every run.
    static std::vector<std::uint8_t> Draw();
    /// The process-wide atlas texture, drawn on first use.
    static const std::shared_ptr<Engine::Texture2D>& Texture();
};

}  // namespace Kestrum::ApplicationState::GameState::Bricks
