/*
 * Draws shapes by formula: each public method clamps its arguments, builds a cache key from them
 * and, on a miss, hands Paint a function that gives the coverage at a point. Most shapes get that
 * coverage from the distance to their outline, which gives a soft edge about one pixel wide. The
 * pixels are white with the shape in the alpha, so one sprite serves every tint.
 */
#include "application/toolkit/ShapeSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/UiTexture.h"

namespace Kestrum::Toolkit {
namespace {

using Engine::Sprite;
constexpr float kPi = std::numbers::pi_v<float>;

// The key must name the shape and each argument that changes the picture; two pictures under one
// key would be mixed up.
std::shared_ptr<Sprite> Cached(const std::string& key, const std::function<std::shared_ptr<Sprite>()>& make) {
    // Weak references let a sprite go with its last user; the next request finds the slot expired
    // and paints it again.
    static std::map<std::string, std::weak_ptr<Sprite>> cache;
    auto& slot = cache[key];
    if (auto existing = slot.lock()) return existing;
    auto sprite = make();
    slot = sprite;
    return sprite;
}

/// A square white sprite whose alpha is `coverage` at each pixel centre, from the centre (0, 0) in pixels.
std::shared_ptr<Sprite> Paint(int size, const std::function<float(glm::vec2)>& coverage) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    // Half the size moves the origin to the middle: for size 8, pixel 0 is sampled at 0.5 - 4 =
    // -3.5 and pixel 7 at 3.5.
    const float c = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float a =
                std::clamp(coverage({static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c}), 0.0f, 1.0f);
            std::uint8_t* p =
                &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) *
                        4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
        }
    return Sprite::Create(Engine::UiTexture::Create(size, size, Engine::TextureFormat::Rgba8, std::move(pixels)));
}

/// Signed distance to a regular star with its first tip up (negative inside).
float StarDistance(glm::vec2 p, float outer, float inner, int points) {
    const int n = points * 2;
    std::vector<glm::vec2> corners(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Steps of half a tip from straight up: with 5 points, 90 degrees is a tip, 126 an inner
        // corner, 162 the next tip.
        const float a = kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(points);
        const float r = (i % 2 == 0) ? outer : inner;
        corners[static_cast<std::size_t>(i)] = {std::cos(a) * r, std::sin(a) * r};
    }
    float distance = 1e9f;
    bool inside = false;
    // j trails i by one and starts at the last corner, so the loop also covers the edge that
    // closes the outline.
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const glm::vec2 a = corners[static_cast<std::size_t>(j)], b = corners[static_cast<std::size_t>(i)];
        const glm::vec2 e = b - a, w = p - a;
        // The nearest point on the edge, as a fraction of its length; the clamp keeps it between
        // the two corners.
        const float t = std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        distance = std::min(distance, glm::length(w - e * t));
        // Crossings of a ray to the right tell inside from outside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * e.x / e.y) inside = !inside;
    }
    return inside ? -distance : distance;
}

}  // namespace

std::shared_ptr<Sprite> ShapeSprites::Star(int size, int points, float innerRatio) {
    // Clamped before the key is built, so sizes 3 and 8 share one sprite.
    size = std::max(8, size);
    points = std::max(3, points);
    return Cached("star" + std::to_string(size) + "/" + std::to_string(points) + "/" + std::to_string(innerRatio), [=] {
        // The 1.5-pixel margin keeps the soft edge at the tips inside the texture.
        const float outer = static_cast<float>(size) * 0.5f - 1.5f;
        // Half coverage on the outline, full from half a pixel inside, none from half a pixel
        // outside.
        return Paint(size, [=](glm::vec2 p) { return 0.5f - StarDistance(p, outer, outer * innerRatio, points); });
    });
}

std::shared_ptr<Sprite> ShapeSprites::Sunburst(int size, int rays) {
    size = std::max(8, size);
    rays = std::max(2, rays);
    return Cached("sunburst" + std::to_string(size) + "/" + std::to_string(rays), [=] {
        const float radius = static_cast<float>(size) * 0.5f;
        return Paint(size, [=](glm::vec2 p) {
            const float r = glm::length(p);
            // The middle pixel of an odd size lies on the centre, where there is no direction to
            // measure.
            if (r < 1e-3f) return 1.0f;
            // Halved here and doubled in the cosine below, so the wave peaks once per ray: 12 rays
            // stand 30 degrees apart.
            const float a = std::atan2(p.y, p.x) * static_cast<float>(rays) * 0.5f;
            // Rays a little narrower than the gaps between them; the edge sharpens with the radius.
            const float ray = std::cos(a * 2.0f);
            // The wave counts as ray above 0.25. The slope grows with the radius because the same
            // angle spans more pixels farther out: at 100 pixels it is 35, while below about 3 it
            // stays 1.
            const float edge = std::clamp((ray - 0.25f) * std::max(1.0f, r * 0.35f) + 0.5f, 0.0f, 1.0f);
            // Halfway to the rim about 0.41 of the strength is left; at the rim and in the
            // corners, none.
            const float fade = std::pow(std::clamp(1.0f - r / radius, 0.0f, 1.0f), 1.3f);
            return edge * fade;
        });
    });
}

std::shared_ptr<Sprite> ShapeSprites::Glow(int size) {
    size = std::max(8, size);
    return Cached("glow" + std::to_string(size), [=] {
        const float radius = static_cast<float>(size) * 0.5f;
        return Paint(size, [=](glm::vec2 p) {
            const float t = std::clamp(1.0f - glm::length(p) / radius, 0.0f, 1.0f);
            // A smooth step, level at both ends, so neither the centre nor the rim shows a visible
            // edge: 0.5 stays 0.5, 0.25 drops to about 0.16.
            return t * t * (3.0f - 2.0f * t);
        });
    });
}

std::shared_ptr<Sprite> ShapeSprites::PlaySign(int size) {
    size = std::max(8, size);
    return Cached("play" + std::to_string(size), [=] {
        const float s = static_cast<float>(size) * 0.5f;
        const float round = s * 0.18f;
        // An equilateral triangle pointing right, shrunk by the rounding and grown back by it.
        const glm::vec2 a(-0.55f * s + round, 0.72f * s - round * 1.4f),
            b(-0.55f * s + round, -0.72f * s + round * 1.4f), c(0.8f * s - round * 1.6f, 0.0f);
        return Paint(size, [=](glm::vec2 p) {
            auto edge = [&](glm::vec2 u, glm::vec2 v) {
                const glm::vec2 e = v - u, w = p - u;
                const float t = std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
                return glm::length(w - e * t);
            };
            // The distance to the nearest side has no sign yet; the test below supplies it.
            const float d = std::min({edge(a, b), edge(b, c), edge(c, a)});
            auto cross = [](glm::vec2 u, glm::vec2 v) { return u.x * v.y - u.y * v.x; };
            // The corners run counter-clockwise, so an inner point is on the left of all three
            // sides. Swapping two corners would turn the test round.
            const bool inside =
                cross(b - a, p - a) >= 0.0f && cross(c - b, p - b) >= 0.0f && cross(a - c, p - c) >= 0.0f;
            const float sd = inside ? -d : d;
            // Taking the rounding off the distance moves the outline out by that much and turns
            // the sharp corners into arcs.
            return 0.5f - (sd - round);
        });
    });
}

std::shared_ptr<Sprite> ShapeSprites::Ring(int size, float thickness) {
    size = std::max(8, size);
    return Cached("ring" + std::to_string(size) + "/" + std::to_string(thickness), [=] {
        const float outer = static_cast<float>(size) * 0.5f - 1.0f;
        return Paint(size, [=](glm::vec2 p) {
            const float r = glm::length(p);
            // The smaller of two coverages, inside the outer circle and outside the inner one.
            // Ring(120, 9) has radii 59 and 50: at 54.5 both exceed 1, so the pixel is full; at 50
            // it is half, at 49 empty.
            return std::min(0.5f - (r - outer), 0.5f + (r - (outer - thickness)));
        });
    });
}

}  // namespace Kestrum::Toolkit
