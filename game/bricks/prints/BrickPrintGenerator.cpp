/*
 * Draws each print as a small RGBA picture by evaluating signed-distance functions at pixel
 * centres, with no image files involved. A lookup by name picks one drawing function; that
 * function makes a fresh canvas, paints its shapes from back to front and converts the result to
 * bytes. The distance helpers keep no state and combine by plain arithmetic: the minimum of two
 * distances joins shapes, the maximum with a negated one cuts a hole, and the absolute value minus
 * a half width turns an outline into a ring. Paint order matters, because later shapes cover
 * earlier ones.
 */
#include "game/bricks/prints/BrickPrintGenerator.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

namespace Kestrum::ApplicationState::GameState::Bricks {

namespace {

/// A canvas painted with anti-aliased shapes given as signed distances (negative inside), in
/// pixels, y down.
class Canvas {
public:
    explicit Canvas(int size) : _size(size), _pixels(static_cast<std::size_t>(size * size), glm::vec4(0.0f)) {}

    // Evaluates the distance once for every pixel, so a whole glyph is best passed as one joined
    // distance: overlapping parts then blend once, which keeps a translucent colour or a soft edge
    // from building up where strokes cross.
    template <class Distance>
    void Paint(const glm::vec4& color, Distance distance) {
        for (int y = 0; y < _size; ++y)
            for (int x = 0; x < _size; ++x) {
                // Sampling at the pixel centre turns distance into coverage over a one-pixel ramp:
                // -0.5 or less gives 1, 0 gives 0.5, and 0.5 or more gives 0. This needs distances
                // in pixels; a scaled distance would blur or sharpen the edge.
                float coverage = std::clamp(0.5f - distance(glm::vec2(x + 0.5f, y + 0.5f)), 0.0f, 1.0f);
                if (coverage <= 0.0f) continue;
                Blend(_pixels[static_cast<std::size_t>(y * _size + x)], color, coverage);
            }
    }

    // Leaves the canvas itself untouched and clears the border only in the copy. With a border of
    // 2 on a 128-pixel canvas, columns and rows 2 to 125 keep their paint.
    BrickPrintImage ToImage(int clearBorder) const {
        BrickPrintImage image{_size, _size, std::vector<std::uint8_t>(static_cast<std::size_t>(_size * _size * 4))};
        for (int y = 0; y < _size; ++y)
            for (int x = 0; x < _size; ++x) {
                glm::vec4 p = _pixels[static_cast<std::size_t>(y * _size + x)];
                bool border =
                    x < clearBorder || y < clearBorder || x >= _size - clearBorder || y >= _size - clearBorder;
                // Colour is zeroed along with alpha, so the border holds no hidden ink that
                // filtering could pick up.
                if (border) p = glm::vec4(0.0f);
                for (int c = 0; c < 4; ++c)
                    image.rgba[static_cast<std::size_t>((y * _size + x) * 4 + c)] =
                        static_cast<std::uint8_t>(std::lround(std::clamp(p[c], 0.0f, 1.0f) * 255.0f));
            }
        return image;
    }

private:
    /// Source over destination, straight alpha.
    static void Blend(glm::vec4& dst, const glm::vec4& src, float coverage) {
        // Painting alpha 0.5 at full coverage over alpha 0.5 gives a = 0.5 + 0.5 * 0.5 = 0.75, and
        // the new colour weighs 0.5 / 0.75, or two thirds, of the result.
        float sa = src.a * coverage;
        float a = sa + dst.a * (1.0f - sa);
        // Guards the division below, which a fully transparent source over an empty pixel would
        // turn into 0 / 0.
        if (a <= 0.0f) return;
        glm::vec3 rgb = (glm::vec3(src) * sa + glm::vec3(dst) * dst.a * (1.0f - sa)) / a;
        dst = glm::vec4(rgb, a);
    }

    int _size;
    std::vector<glm::vec4> _pixels;
};

glm::vec4 Rgba(int r, int g, int b, int a = 255) { return glm::vec4(r, g, b, a) / 255.0f; }

float Circle(glm::vec2 p, glm::vec2 center, float radius) { return glm::length(p - center) - radius; }

float Ellipse(glm::vec2 p, glm::vec2 center, glm::vec2 radii) {
    // Close enough to a true distance for small, nearly round ellipses.
    glm::vec2 q = (p - center) / radii;
    float k = glm::length(q);
    // Exact along the shorter axis and too small along the longer one: with radii 7.5 and 10, a
    // point one pixel above the top has k = 1.1 and yields 0.75 instead of 1.
    return (k - 1.0f) * std::min(radii.x, radii.y);
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
    glm::vec2 ab = b - a;
    // Clamping the projection to the segment's ends is what makes the caps round. The two ends
    // must differ, or this divides by zero.
    float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - halfWidth;
}

/// A stroke along a circle from angle `from` to `to` degrees (increasing; y down, so increasing
/// angles turn clockwise on the image), with round ends.
float Arc(glm::vec2 p, glm::vec2 center, float radius, float from, float to, float halfWidth) {
    glm::vec2 d = p - center;
    // atan2 gives -180 to 180, so the angle is shifted into the full turn that starts at `from`.
    // This lets a stroke run past 360: for 190 to 390, a point at 10 degrees becomes 370 and lies
    // on the stroke.
    float angle = glm::degrees(std::atan2(d.y, d.x));
    while (angle < from) angle += 360.0f;
    while (angle >= from + 360.0f) angle -= 360.0f;
    if (angle <= to) return std::fabs(glm::length(d) - radius) - halfWidth;
    auto end = [&](float degrees) {
        float r = glm::radians(degrees);
        return center + radius * glm::vec2(std::cos(r), std::sin(r));
    };
    // Beyond the stroke's angles the nearer end point decides, which rounds the ends.
    return std::min(glm::length(p - end(from)), glm::length(p - end(to))) - halfWidth;
}

float Box(glm::vec2 p, glm::vec2 min, glm::vec2 max, float cornerRadius = 0.0f) {
    glm::vec2 center = (min + max) * 0.5f;
    glm::vec2 half = (max - min) * 0.5f - glm::vec2(cornerRadius);
    // The half size was already reduced by the corner radius, and the final subtraction grows it
    // back with rounded corners. A positive q measures how far outside the point is on that axis;
    // inside, the larger, negative component is the distance to the nearest side.
    glm::vec2 q = glm::abs(p - center) - half;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
}

const glm::vec4 Ink = Rgba(24, 24, 24);

BrickPrintImage Face() {
    Canvas canvas(BrickPrintGenerator::Size);
    // Eyes a little taller than wide, a glint in each, and a wide smile.
    for (float x : {46.0f, 82.0f}) {
        canvas.Paint(Ink, [=](glm::vec2 p) { return Ellipse(p, {x, 50.0f}, {7.5f, 10.0f}); });
        canvas.Paint(Rgba(255, 255, 255), [=](glm::vec2 p) { return Circle(p, {x + 2.5f, 46.0f}, 2.2f); });
    }
    // With y down, 90 degrees is the bottom of the circle, so 28 to 152 leaves the lower curve,
    // lowest at (64, 94), as a smile.
    canvas.Paint(Ink, [](glm::vec2 p) { return Arc(p, {64.0f, 62.0f}, 32.0f, 28.0f, 152.0f, 4.0f); });
    return canvas.ToImage(BrickPrintGenerator::ClearBorder);
}

BrickPrintImage WindowPane() {
    Canvas canvas(BrickPrintGenerator::Size);
    const glm::vec2 lo{6.0f, 6.0f}, hi{122.0f, 122.0f};
    const glm::vec4 frame = Rgba(244, 244, 240);
    canvas.Paint(Rgba(150, 205, 238, 190), [=](glm::vec2 p) { return Box(p, lo, hi, 3.0f); });
    // Light catching the glass: two slanted streaks in the upper left of each pane.
    for (glm::vec2 pane :
         {glm::vec2(10.0f, 10.0f), glm::vec2(68.0f, 10.0f), glm::vec2(10.0f, 68.0f), glm::vec2(68.0f, 68.0f)}) {
        canvas.Paint(Rgba(255, 255, 255, 110), [=](glm::vec2 p) {
            return Segment(p, pane + glm::vec2(8.0f, 26.0f), pane + glm::vec2(26.0f, 8.0f), 3.0f);
        });
        canvas.Paint(Rgba(255, 255, 255, 80), [=](glm::vec2 p) {
            return Segment(p, pane + glm::vec2(10.0f, 38.0f), pane + glm::vec2(38.0f, 10.0f), 1.5f);
        });
    }
    // The outer box minus the inner one leaves a frame 6 pixels wide. It is painted after the
    // glass and streaks so that its opaque colour covers them.
    canvas.Paint(frame, [=](glm::vec2 p) { return std::max(Box(p, lo, hi, 3.0f), -Box(p, lo + 6.0f, hi - 6.0f)); });
    // The bars start at 8 and stop at 120, inside the frame's 6 to 12 and 116 to 122, so their
    // ends merge with it and four openings of 49 by 49 pixels remain.
    canvas.Paint(frame, [](glm::vec2 p) { return Box(p, {61.0f, 8.0f}, {67.0f, 120.0f}); });
    canvas.Paint(frame, [](glm::vec2 p) { return Box(p, {8.0f, 61.0f}, {120.0f, 67.0f}); });
    return canvas.ToImage(BrickPrintGenerator::ClearBorder);
}

/// A number on a round white badge with a dark rim.
BrickPrintImage Number(int digit) {
    Canvas canvas(BrickPrintGenerator::Size);
    const glm::vec2 c{64.0f, 64.0f};
    canvas.Paint(Rgba(250, 250, 246), [=](glm::vec2 p) { return Circle(p, c, 54.0f); });
    // Covers radii 49.5 to 54.5 and so hides the edge of the white disc at 54.
    canvas.Paint(Ink, [=](glm::vec2 p) { return std::fabs(Circle(p, c, 52.0f)) - 2.5f; });
    const float w = 6.0f;  // half the stroke
    switch (digit) {
        case 1:
            canvas.Paint(Ink, [=](glm::vec2 p) {
                return std::min({Segment(p, {67, 34}, {67, 94}, w), Segment(p, {67, 34}, {51, 47}, w),
                                 Segment(p, {51, 94}, {83, 94}, w)});
            });
            break;
        case 2:
            canvas.Paint(Ink, [=](glm::vec2 p) {
                // The point where the arc ends, 390 degrees being the same as 30, about (78.7,
                // 59.5). The diagonal has to start there to continue the curve without a gap;
                // changing the arc's centre, radius or end means changing this too.
                glm::vec2 turn{64.0f + 17.0f * std::cos(glm::radians(30.0f)),
                               51.0f + 17.0f * std::sin(glm::radians(30.0f))};
                return std::min({Arc(p, {64, 51}, 17.0f, 190.0f, 390.0f, w), Segment(p, turn, {47, 93}, w),
                                 Segment(p, {47, 93}, {82, 93}, w)});
            });
            break;
        // Draws a 3 for every value other than 1 and 2, so a further digit needs its own case.
        default:
            canvas.Paint(Ink, [=](glm::vec2 p) {
                // The upper bowl ends at 450 degrees, its bottom, at y = 62.5; the lower one
                // starts at 270, its top, at y = 61.5. The 12-pixel strokes overlap there and form
                // the waist.
                return std::min(Arc(p, {63, 48}, 14.5f, 195.0f, 450.0f, w), Arc(p, {63, 78}, 16.5f, 270.0f, 520.0f, w));
            });
            break;
    }
    return canvas.ToImage(BrickPrintGenerator::ClearBorder);
}

/// An eye looking a little sideways: white, a dark iris, a glint.
BrickPrintImage Eye() {
    Canvas canvas(BrickPrintGenerator::Size);
    canvas.Paint(Rgba(252, 252, 248), [](glm::vec2 p) { return Circle(p, {64.0f, 64.0f}, 46.0f); });
    canvas.Paint(Ink, [](glm::vec2 p) { return std::fabs(Circle(p, {64.0f, 64.0f}, 46.0f)) - 3.0f; });
    // The iris sits about 8.2 pixels off centre, so its far edge reaches about 32.2, well short of
    // the rim's inner edge at 43.
    canvas.Paint(Ink, [](glm::vec2 p) { return Circle(p, {72.0f, 66.0f}, 24.0f); });
    canvas.Paint(Rgba(255, 255, 255), [](glm::vec2 p) { return Circle(p, {80.0f, 56.0f}, 7.0f); });
    return canvas.ToImage(BrickPrintGenerator::ClearBorder);
}

/// The distance to a regular star of `points` points (outer radius `r1`, inner `r0`).
float Star(glm::vec2 p, glm::vec2 center, float r1, float r0, int points) {
    glm::vec2 d = p - center;
    const float sector = glm::two_pi<float>() / static_cast<float>(points);
    // Fold the point into one half sector, tip pointing up (-y on the image).
    float angle = std::atan2(d.x, -d.y);
    // Adding ten whole sectors makes the angle positive before fmod without changing the fold; for
    // five points that is 720 degrees. Angles past the half sector are then mirrored, so one edge
    // from tip to notch stands for all ten.
    angle = std::fmod(angle + sector * 10.0f, sector);
    if (angle > sector * 0.5f) angle = sector - angle;
    glm::vec2 q = glm::length(d) * glm::vec2(std::sin(angle), std::cos(angle));
    glm::vec2 tip{0.0f, r1}, notch{r0 * std::sin(sector * 0.5f), r0 * std::cos(sector * 0.5f)};
    glm::vec2 edge = notch - tip;
    float t = std::clamp(glm::dot(q - tip, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
    float distance = glm::length(q - (tip + edge * t));
    // The centre gives r1 * edge.x, which is positive, so positive means inside and the returned
    // distance is negated.
    float side = (q.x - tip.x) * edge.y - (q.y - tip.y) * edge.x;  // which side of the edge
    return side < 0.0f ? distance : -distance;
}

/// A golden five-pointed star with a darker rim.
BrickPrintImage StarPrint() {
    Canvas canvas(BrickPrintGenerator::Size);
    canvas.Paint(Rgba(196, 132, 18), [](glm::vec2 p) { return Star(p, {64.0f, 68.0f}, 58.0f, 25.0f, 5); });
    // Adding 5 to the distance moves the outline 5 pixels inward, which leaves the darker star
    // below visible as the rim.
    canvas.Paint(Rgba(252, 206, 44), [](glm::vec2 p) { return Star(p, {64.0f, 68.0f}, 58.0f, 25.0f, 5) + 5.0f; });
    return canvas.ToImage(BrickPrintGenerator::ClearBorder);
}

/// A white snowflake: six arms with two pairs of twigs each, on nothing.
BrickPrintImage Snowflake() {
    Canvas canvas(BrickPrintGenerator::Size);
    const glm::vec2 c{64.0f, 64.0f};
    canvas.Paint(Rgba(250, 252, 255), [=](glm::vec2 p) {
        float best = 1e9f;
        for (int arm = 0; arm < 6; ++arm) {
            float a = glm::radians(60.0f * static_cast<float>(arm));
            glm::vec2 dir{std::cos(a), std::sin(a)}, side{-dir.y, dir.x};
            best = std::min(best, Segment(p, c, c + dir * 52.0f, 4.0f));
            // Each twig advances 12 along the arm and 12 to the side, so it leaves at 45 degrees;
            // the pairs end 36 and 50 out, short of the arm's end at 52.
            for (float at : {24.0f, 38.0f})
                for (float s : {-1.0f, 1.0f})
                    best = std::min(best, Segment(p, c + dir * at, c + dir * (at + 12.0f) + side * (s * 12.0f), 3.0f));
        }
        return best;
    });
    return canvas.ToImage(BrickPrintGenerator::ClearBorder);
}

/// A dark anchor: ring, shank, stock and curved arms with flukes.
BrickPrintImage Anchor() {
    Canvas canvas(BrickPrintGenerator::Size);
    canvas.Paint(Ink, [](glm::vec2 p) {
        // The parts are placed to touch: the shank starts at y = 33, the bottom of the ring's
        // centre line, and the flukes start at about (96, 84) and (32, 84), where the arc ends at
        // 20 and 160 degrees.
        return std::min({std::fabs(Circle(p, {64.0f, 24.0f}, 9.0f)) - 4.0f, Segment(p, {64, 33}, {64, 104}, 5.0f),
                         Segment(p, {44, 46}, {84, 46}, 5.0f), Arc(p, {64.0f, 72.0f}, 34.0f, 20.0f, 160.0f, 5.0f),
                         Segment(p, {96, 84}, {104, 70}, 5.0f), Segment(p, {32, 84}, {24, 70}, 5.0f)});
    });
    return canvas.ToImage(BrickPrintGenerator::ClearBorder);
}

/// A clock face showing ten past ten.
BrickPrintImage Clock() {
    Canvas canvas(BrickPrintGenerator::Size);
    const glm::vec2 c{64.0f, 64.0f};
    canvas.Paint(Rgba(250, 248, 236), [=](glm::vec2 p) { return Circle(p, c, 56.0f); });
    canvas.Paint(Ink, [=](glm::vec2 p) { return std::fabs(Circle(p, c, 54.0f)) - 3.5f; });
    canvas.Paint(Ink, [=](glm::vec2 p) {
        float best = 1e9f;
        for (int h = 0; h < 12; ++h) {
            float a = glm::radians(30.0f * static_cast<float>(h));
            // Sine for x and negated cosine for y put h = 0 at the top and count clockwise. Every
            // third mark is drawn thicker.
            glm::vec2 dir{std::sin(a), -std::cos(a)};
            best = std::min(best, Segment(p, c + dir * 42.0f, c + dir * 48.0f, h % 3 == 0 ? 3.5f : 2.0f));
        }
        return best;
    });
    canvas.Paint(Ink, [=](glm::vec2 p) {
        // The shorter hand is the thicker one, and the disc at the centre covers the joint.
        return std::min({Segment(p, c, c + glm::vec2(-22.0f, -13.0f), 4.0f),
                         Segment(p, c, c + glm::vec2(24.0f, -30.0f), 3.0f), Circle(p, c, 5.0f)});
    });
    return canvas.ToImage(BrickPrintGenerator::ClearBorder);
}

}  // namespace

// Generate matches the same strings one by one, so a new print has to be added in both places.
const std::vector<std::string>& BrickPrintGenerator::Names() {
    static const std::vector<std::string> names = {"Face", "WindowPane", "Number1",   "Number2", "Number3",
                                                   "Eye",  "Star",       "Snowflake", "Anchor",  "Clock"};
    return names;
}

// The comparison is exact, including case, and each call draws the picture anew; nothing is
// cached.
std::optional<BrickPrintImage> BrickPrintGenerator::Generate(std::string_view name) {
    if (name == "Face") return Face();
    if (name == "WindowPane") return WindowPane();
    if (name == "Number1") return Number(1);
    if (name == "Number2") return Number(2);
    if (name == "Number3") return Number(3);
    if (name == "Eye") return Eye();
    if (name == "Star") return StarPrint();
    if (name == "Snowflake") return Snowflake();
    if (name == "Anchor") return Anchor();
    if (name == "Clock") return Clock();
    return std::nullopt;
}

}  // namespace Kestrum::ApplicationState::GameState::Bricks
