/*
 * Builds an icon as a bottom-to-top stack of layers, each pairing a signed distance function with
 * a colour function, then rasterises it by sampling that stack. Paint turns the rank's index and
 * the ladder's length into a tier, a number of stars and a brick colour, and pushes the layers in
 * drawing order. At a sample point, the layers whose distance is zero or less are blended
 * together, and sixteen samples are averaged into a pixel. Coordinates are pixels with y growing
 * downwards, laid out for a 256-pixel canvas, so changing Size does not scale the drawing.
 */
#include "RankIconPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace Kestrum::Tools::RankIcons {
namespace {

struct Color {
    float r, g, b, a;
};

// Splits 0xRRGGBB into channels from 0 to 1: 0xFFD54F gives about 1.0, 0.835 and 0.31.
constexpr Color Rgb(unsigned hex, float alpha = 1.0f) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, alpha};
}

struct Vec {
    float x, y;
};

/// Signed distance to a closed polygon (negative inside).
float PolygonDistance(const std::vector<Vec>& points, Vec p) {
    float best = 1e9f;
    bool inside = false;
    // j trails i and starts at the last point, which closes the polygon.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec a = points[j], b = points[i];
        const Vec e{b.x - a.x, b.y - a.y}, w{p.x - a.x, p.y - a.y};
        // Projects p onto the edge and clamps to its ends. Neighbouring points must differ, as a
        // zero-length edge would divide zero by zero.
        const float t = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.0f, 1.0f);
        const float dx = w.x - e.x * t, dy = w.y - e.y * t;
        best = std::min(best, dx * dx + dy * dy);
        // Even-odd test: counts the edges crossed by a ray going right from p. The two strict
        // comparisons count a shared vertex once and skip horizontal edges, so the division never
        // sees equal y values.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -std::sqrt(best) : std::sqrt(best);
}

// half includes the rounded corners. With half.x 46 and radius 8, a point 46 to the right of the
// centre has qx = 8, so the result is 8 - 8 = 0, right on the edge.
float RoundedBoxDistance(Vec p, Vec centre, Vec half, float radius) {
    const float qx = std::fabs(p.x - centre.x) - half.x + radius;
    const float qy = std::fabs(p.y - centre.y) - half.y + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

std::vector<Vec> StarPoints(Vec centre, float outer, float inner) {
    std::vector<Vec> points;
    for (int i = 0; i < 10; ++i) {
        // Starts at -90 degrees, which is up because y grows downwards, and steps by 36 degrees,
        // alternating tips and notches.
        const float angle = -1.5707964f + static_cast<float>(i) * 0.62831855f;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return points;
}

/// The layers of one icon, each a shape (distance function) and its colour at a point.
struct Layer {
    std::function<float(Vec)> distance;
    std::function<Color(Vec)> color;
};

// Source-over blending with straight alpha. A top layer at 0.35 over an opaque one gives alpha 1
// and 0.35 of the top colour plus 0.65 of the bottom one.
Color Over(Color top, Color bottom) {
    const float a = top.a + bottom.a * (1.0f - top.a);
    // Two fully transparent colours would otherwise divide by zero below.
    if (a <= 0.0f) return {0, 0, 0, 0};
    auto mix = [&](float t, float b) { return (t * top.a + b * bottom.a * (1.0f - top.a)) / a; };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), a};
}

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

struct Tier {
    Color rim, light, dark, shine;
};

// The order matters: Paint picks the first three by index / 3 and keeps the fourth for the last
// rank.
const std::array<Tier, 4> Tiers{{
    {Rgb(0x7A4320), Rgb(0xE9A266), Rgb(0xB8692F), Rgb(0xFFD9B0)},  // bronze
    {Rgb(0x5B6578), Rgb(0xE4E9F2), Rgb(0x9AA6BA), Rgb(0xFFFFFF)},  // silver
    {Rgb(0x9A6A00), Rgb(0xFFD54F), Rgb(0xE59E00), Rgb(0xFFF3C0)},  // gold
    {Rgb(0x6B1030), Rgb(0xFF5C8A), Rgb(0xC2185B), Rgb(0xFFD0DE)},  // ruby
}};

const std::array<Color, 10> BrickColors{{Rgb(0xE53935), Rgb(0x1E88E5), Rgb(0x43A047), Rgb(0xFB8C00), Rgb(0x8E24AA),
                                         Rgb(0x00ACC1), Rgb(0xF4511E), Rgb(0x3949AB), Rgb(0x7CB342), Rgb(0xFDD835)}};

Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

}  // namespace

Picture RankIconPainter::Paint(int index, int count) {
    // A ladder of one rank gets the plain first icon, not the crowned one.
    const bool last = count > 1 && index == count - 1;
    // Three ranks share a tier, and the clamp holds later ones at gold: index 4 of 12 is silver
    // with two stars, index 10 is gold with two stars, index 11 is ruby with three.
    const int tierIndex = last ? 3 : std::clamp(index / 3, 0, 2);
    const Tier& tier = Tiers[static_cast<std::size_t>(tierIndex)];
    const int stars = last ? 3 : index % 3 + 1;
    const Color brick = BrickColors[static_cast<std::size_t>(index) % BrickColors.size()];

    const std::vector<Vec> shield{{48, 58}, {128, 40}, {208, 58}, {208, 142}, {128, 234}, {48, 142}};
    // Subtracting 10 grows the outline by 10 pixels and rounds its corners, so the sides at x 48
    // and 208 reach 38 and 218.
    auto shieldDistance = [shield](Vec p) { return PolygonDistance(shield, p) - 10.0f; };

    // Order is depth: later layers cover earlier ones. Lambdas that capture by reference use
    // locals of Paint that outlive the sampling; values from inner blocks, such as star points and
    // the crown, must be captured by copy.
    std::vector<Layer> layers;
    // A soft shadow under the shield, then the rim and the face with its gradient.
    layers.push_back({[&](Vec p) {
                          // Looking up the shield 6 pixels higher moves the shadow 6 pixels down.
                          return shieldDistance({p.x, p.y - 6.0f}) - 2.0f;
                      },
                      [](Vec) { return Rgb(0x101426, 0.28f); }});
    layers.push_back({shieldDistance, [&](Vec) { return tier.rim; }});
    // Adding 11 shrinks the shape, leaving an 11-pixel band of rim visible. The gradient runs from
    // light at y 50 to dark at y 230.
    layers.push_back(
        {[&](Vec p) { return shieldDistance(p) + 11.0f; },
         [&](Vec p) { return Lerp(tier.light, tier.dark, std::clamp((p.y - 50.0f) / 180.0f, 0.0f, 1.0f)); }});
    // The gloss across the top of the face.
    layers.push_back({[&](Vec p) { return std::max(shieldDistance(p) + 18.0f, p.y - 112.0f); },
                      [&](Vec) {
                          Color c = tier.shine;
                          c.a = 0.35f;
                          return c;
                      }});
    // The brick: a body with two studs, lit from above.
    const Vec body{128, 146}, bodyHalf{46, 28};
    // Studs come before the body, which starts at y 118 and hides their lower edge at y 121.
    for (float x : {104.0f, 152.0f})
        layers.push_back({[x](Vec p) {
                              return RoundedBoxDistance(p, {x, 112}, {13, 9}, 4);
                          },
                          [brick](Vec p) { return p.y < 110 ? brick : Darker(brick, 0.8f); }});
    layers.push_back({[=](Vec p) { return RoundedBoxDistance(p, body, bodyHalf, 8); },
                      [brick](Vec p) { return p.y > 160 ? Darker(brick, 0.78f) : brick; }});
    layers.push_back({[=](Vec p) {
                          return RoundedBoxDistance(p, {body.x - 8, body.y - 12}, {30, 6}, 5);
                      },
                      [](Vec) { return Rgb(0xFFFFFF, 0.32f); }});
    // The stars of the step within the tier, over the top of the shield.
    for (int s = 0; s < stars; ++s) {
        // Centres the row on x 128 with 40 pixels between stars: two sit at 108 and 148, three at
        // 88, 128 and 168.
        const float x = 128.0f + (static_cast<float>(s) - static_cast<float>(stars - 1) * 0.5f) * 40.0f;
        const float y = s == 0 && stars == 3 ? 78.0f : 74.0f;
        const auto points = StarPoints({x, stars == 3 && s != 1 ? y + 4.0f : y}, 17.0f, 7.5f);
        layers.push_back(
            {[points](Vec p) { return PolygonDistance(points, p) - 1.5f; }, [](Vec) { return Rgb(0x7A4A00); }});
        // A smaller bright star over the dark one leaves the dark one showing as an outline.
        const auto inner = StarPoints({x, stars == 3 && s != 1 ? y + 4.0f : y}, 13.0f, 5.5f);
        layers.push_back(
            {[inner](Vec p) { return PolygonDistance(inner, p) - 1.0f; }, [](Vec) { return Rgb(0xFFE066); }});
    }
    if (last) {
        // A crown over the shield for the top of the ladder.
        const std::vector<Vec> crown{{84, 46}, {84, 12}, {106, 30}, {128, 6}, {150, 30}, {172, 12}, {172, 46}};
        layers.push_back(
            {[crown](Vec p) { return PolygonDistance(crown, p) - 3.0f; }, [](Vec) { return Rgb(0x9A6A00); }});
        layers.push_back(
            {[crown](Vec p) { return PolygonDistance(crown, p) + 2.5f; },
             [](Vec p) { return Lerp(Rgb(0xFFE680), Rgb(0xF4B400), std::clamp((p.y - 6) / 40, 0.0f, 1.0f)); }});
    }

    Picture picture{Size, Size, std::vector<std::uint8_t>(static_cast<std::size_t>(Size * Size * 4), 0)};
    constexpr int Samples = 4;
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            Color sum{0, 0, 0, 0};
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx) {
                    // Samples sit at the centres of a 4 by 4 grid, at offsets 0.125, 0.375, 0.625
                    // and 0.875.
                    const Vec p{static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / Samples,
                                static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / Samples};
                    Color c{0, 0, 0, 0};
                    for (const Layer& layer : layers)
                        if (layer.distance(p) <= 0.0f) c = Over(layer.color(p), c);
                    // Premultiplied while averaging, so edges do not darken.
                    sum.r += c.r * c.a;
                    sum.g += c.g * c.a;
                    sum.b += c.b * c.a;
                    sum.a += c.a;
                }
            const float n = Samples * Samples;
            const float a = sum.a / n;
            auto byte = [](float v) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            };
            std::uint8_t* out = &picture.rgba[static_cast<std::size_t>((y * Size + x) * 4)];
            // Dividing by the summed alpha returns to straight alpha. If 4 of 16 samples are
            // opaque red, the pixel stays full red with alpha 0.25, stored as 64.
            out[0] = byte(a > 0 ? sum.r / sum.a : 0);
            out[1] = byte(a > 0 ? sum.g / sum.a : 0);
            out[2] = byte(a > 0 ? sum.b / sum.a : 0);
            out[3] = byte(a);
        }
    return picture;
}

}  // namespace Kestrum::Tools::RankIcons
