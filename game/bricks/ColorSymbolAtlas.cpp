/*
 * Draws the family symbols into one RGBA texture and tells where each family's cell lies.
 * SymbolFor picks the symbol, whose enum value is also its cell number, so Draw and CellRect agree
 * on the place without a second table. Inside decides for a point whether a symbol covers it, and
 * Draw turns the share of covered samples into alpha. Texture() does this once and keeps the
 * result.
 */
#include "game/bricks/ColorSymbolAtlas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/Texture2D.h"

namespace Kestrum::ApplicationState::GameState::Bricks {

namespace {

/// Symbols keep inside this radius of their cell, so that filtering never reaches a neighbour
/// and the stud's bevel stays clear.
constexpr float SymbolRadius = 0.72f;
/// Samples per pixel edge: the edges are smoothed by averaging a grid of inside tests.
constexpr int Samples = 4;

// Compares squared lengths, which spares a square root; the rim counts as inside.
bool InDisc(const glm::vec2& p, const glm::vec2& center, float radius) {
    return glm::dot(p - center, p - center) <= radius * radius;
}

bool InBox(const glm::vec2& p, const glm::vec2& center, const glm::vec2& half) {
    return std::abs(p.x - center.x) <= half.x && std::abs(p.y - center.y) <= half.y;
}

/// Inside a polygon by the even-odd rule.
template <std::size_t N>
bool InPolygon(const glm::vec2& p, const std::array<glm::vec2, N>& corners) {
    // Flips for each edge that a ray from p towards +x crosses; an odd number of crossings means
    // inside.
    bool inside = false;
    for (std::size_t i = 0, j = N - 1; i < N; j = i++) {
        const glm::vec2& a = corners[i];
        const glm::vec2& b = corners[j];
        // The first test also guards the division: an edge with a.y equal to b.y fails it and is
        // skipped.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

std::array<glm::vec2, 10> StarCorners() {
    std::array<glm::vec2, 10> corners{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Even corners are the five tips at radius 0.72, odd ones the notches at 0.42 * 0.72,
        // about 0.30. Corners are 36 degrees apart, starting with a tip straight up.
        const float radius = (i % 2 == 0 ? 1.0f : 0.42f) * SymbolRadius;
        const float angle = glm::half_pi<float>() + glm::two_pi<float>() * static_cast<float>(i) / 10.0f;
        corners[i] = radius * glm::vec2(std::cos(angle), std::sin(angle));
    }
    return corners;
}

// Works in cell space, where the cell spans -1 to 1 on both axes. Sizes are fractions of r, so
// changing SymbolRadius scales every symbol together.
bool Inside(ColorSymbol symbol, const glm::vec2& p) {
    const float r = SymbolRadius;
    switch (symbol) {
        case ColorSymbol::Dot: return InDisc(p, {0, 0}, 0.62f * r);
        case ColorSymbol::Star: {
            static const auto star = StarCorners();
            return InPolygon(p, star);
        }
        case ColorSymbol::Triangle: {
            // The corners lie on a circle of radius s around the cell's centre, which makes the
            // triangle equilateral, standing on a flat base.
            const float s = 0.95f * r;
            const std::array<glm::vec2, 3> corners = {glm::vec2(0.0f, s), glm::vec2(-0.866f * s, -0.5f * s),
                                                      glm::vec2(0.866f * s, -0.5f * s)};
            return InPolygon(p, corners);
        }
        case ColorSymbol::Stripe: return InBox(p, {0, 0}, {0.92f * r, 0.24f * r});
        // A disc with a smaller disc cut out: ink from 0.56 to 0.9 of r, about 0.40 to 0.65 in
        // cell space.
        case ColorSymbol::Ring: return InDisc(p, {0, 0}, 0.9f * r) && !InDisc(p, {0, 0}, 0.56f * r);
        case ColorSymbol::Cross:
            return InBox(p, {0, 0}, {0.9f * r, 0.18f * r}) || InBox(p, {0, 0}, {0.18f * r, 0.9f * r});
        case ColorSymbol::TwoDots: return InDisc(p, {-0.5f * r, 0}, 0.36f * r) || InDisc(p, {0.5f * r, 0}, 0.36f * r);
        case ColorSymbol::Bars:
            return InBox(p, {0, 0.36f * r}, {0.88f * r, 0.14f * r}) ||
                   InBox(p, {0, -0.36f * r}, {0.88f * r, 0.14f * r});
        case ColorSymbol::Frame:
            return InBox(p, {0, 0}, {0.66f * r, 0.66f * r}) && !InBox(p, {0, 0}, {0.4f * r, 0.4f * r});
    }
    return false;
}

}  // namespace

ColorSymbol ColorSymbolAtlas::SymbolFor(ColorFamily family) {
    switch (family) {
        case ColorFamily::Red: return ColorSymbol::Dot;
        case ColorFamily::Orange: return ColorSymbol::Star;
        case ColorFamily::Yellow: return ColorSymbol::Triangle;
        case ColorFamily::Green: return ColorSymbol::Stripe;
        case ColorFamily::Blue: return ColorSymbol::Ring;
        case ColorFamily::Purple: return ColorSymbol::Cross;
        case ColorFamily::Pink: return ColorSymbol::TwoDots;
        case ColorFamily::Brown: return ColorSymbol::Bars;
        case ColorFamily::Neutral: return ColorSymbol::Frame;
    }
    // Reached by a value outside the enum, which then shares the neutral symbol.
    return ColorSymbol::Frame;
}

glm::vec4 ColorSymbolAtlas::CellRect(ColorFamily family) {
    const int cell = static_cast<int>(SymbolFor(family));
    const float step = 1.0f / static_cast<float>(CellsPerRow);
    // Cells fill row by row. Blue shows Ring, number 4: column 4 % 4 = 0, row 4 / 4 = 1, so the
    // rectangle is (0, 0.25, 0.25, 0.25).
    return {static_cast<float>(cell % CellsPerRow) * step, static_cast<float>(cell / CellsPerRow) * step, step, step};
}

std::vector<std::uint8_t> ColorSymbolAtlas::Draw() {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(Size) * Size * 4, 0);
    // Clear pixels are white too, so that filtering across a symbol's edge blends alpha and
    // doesn't darken the ink. Cells without a family keep alpha 0.
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    for (ColorFamily family : AllColorFamilies) {
        const ColorSymbol symbol = SymbolFor(family);
        const glm::vec4 rect = CellRect(family);
        // Back from texture coordinates to pixels: 0.25 * 256 = 64, the first pixel of the second
        // column.
        const int x0 = static_cast<int>(std::lround(rect.x * Size));
        const int y0 = static_cast<int>(std::lround(rect.y * Size));
        for (int y = 0; y < CellSize; ++y) {
            for (int x = 0; x < CellSize; ++x) {
                int covered = 0;
                for (int sy = 0; sy < Samples; ++sy)
                    for (int sx = 0; sx < Samples; ++sx) {
                        // Cell space: the centre at (0, 0), the edges at -1 and 1, y up as rows run.
                        const glm::vec2 p((x + (sx + 0.5f) / Samples) / CellSize * 2.0f - 1.0f,
                                          (y + (sy + 0.5f) / Samples) / CellSize * 2.0f - 1.0f);
                        if (Inside(symbol, p)) ++covered;
                    }
                const std::size_t i = (static_cast<std::size_t>(y0 + y) * Size + static_cast<std::size_t>(x0 + x)) * 4;
                // Sixteen samples give 17 levels of alpha: none covered is 0, eight are 8 * 255 /
                // 16 = 127 after integer division, all are 255.
                rgba[i + 3] = static_cast<std::uint8_t>(covered * 255 / (Samples * Samples));
            }
        }
    }
    return rgba;
}

const std::shared_ptr<Engine::Texture2D>& ColorSymbolAtlas::Texture() {
    static const std::shared_ptr<Engine::Texture2D> texture = [] {
        auto atlas = std::make_shared<Engine::Texture2D>(Size, Size, Draw(), false);
        atlas->SetName("ColorSymbolAtlas");
        return atlas;
    }();
    return texture;
}

}  // namespace Kestrum::ApplicationState::GameState::Bricks
