/*
 * Draws simple UI shapes in code as white textures whose alpha holds the shape, so that a tint can
 * colour them. Each sprite function clamps its size arguments, builds a cache key from the results
 * and, on a miss, passes Paint a coverage function based on the distance to the shape's edge. The
 * sliced shapes get a border that keeps their corners unstretched. Gradients are plain coloured
 * textures and bypass the cache.
 */
#include "engine/ui/SpriteFactory.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace Kestrum::Engine {
namespace {

// Weak pointers let a sprite die with its last user; the key stays and its slot is refilled on the
// next request.
std::map<std::string, std::weak_ptr<Sprite>>& Cache() {
    static std::map<std::string, std::weak_ptr<Sprite>> cache;
    return cache;
}

/// A white RGBA texture whose alpha is `coverage` at each pixel centre (y up from the bottom row).
std::shared_ptr<UiTexture> Paint(int w, int h, const std::function<float(float x, float y)>& coverage) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Samples at pixel centres. The clamp lets coverage functions return plain distances
            // beyond 0 .. 1.
            float a = std::clamp(coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 0.0f, 1.0f);
            std::uint8_t* p =
                &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
            p[0] = p[1] = p[2] = 255;  // white everywhere: no dark fringes when filtered
            p[3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
        }
    return UiTexture::Create(w, h, TextureFormat::Rgba8, std::move(pixels));
}

/// Signed distance from a point to a rounded box centred at `c` with half size `half`.
float RoundedBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float radius) {
    // Shrinks the box by the radius, measures the distance to that inner box and takes the radius
    // off again, which rounds the corners. The result is negative inside, 0 on the edge and
    // positive outside.
    glm::vec2 q = glm::abs(p - c) - (half - glm::vec2(radius));
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Distance from `p` to the segment between `a` and `b`. Clamping t to the ends gives strokes round
// caps; the two ends must differ, since their squared distance is the divisor.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 pa = p - a, ba = b - a;
    float t = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * t);
}

template <class Make>
std::shared_ptr<Sprite> Cached(const std::string& key, Make make) {
    // The reference stays valid while make() runs, because std::map does not move its elements on
    // insertion.
    auto& slot = Cache()[key];
    if (auto existing = slot.lock()) return existing;
    auto sprite = make();
    slot = sprite;
    return sprite;
}

}  // namespace

std::shared_ptr<Sprite> SpriteFactory::RoundedRect(int radius) {
    // Clamped before the key is built, so radius 0 and radius 1 share one sprite.
    radius = std::max(1, radius);
    return Cached("rounded" + std::to_string(radius), [radius] {
        // Radius 8 gives a 20 pixel texture with borders of 9, leaving 2 pixels in the middle to
        // stretch. The pad keeps a clear pixel around the shape for a smooth edge.
        const int pad = 1, size = 2 * (radius + pad) + 2;
        const float r = static_cast<float>(radius);
        const glm::vec2 c(static_cast<float>(size) * 0.5f), half(c - glm::vec2(static_cast<float>(pad)));
        // Alpha falls from 1 to 0 over one pixel, centred on the edge.
        auto texture = Paint(size, size, [&](float x, float y) { return 0.5f - RoundedBox({x, y}, c, half, r); });
        const float b = static_cast<float>(radius + pad);
        return Sprite::Create(texture, glm::vec4(b));
    });
}

std::shared_ptr<Sprite> SpriteFactory::RoundedOutline(int radius, float thickness) {
    radius = std::max(1, radius);
    return Cached("outline" + std::to_string(radius) + "/" + std::to_string(thickness), [radius, thickness] {
        const int pad = 1, size = 2 * (radius + pad) + 2;
        const float r = static_cast<float>(radius);
        const glm::vec2 c(static_cast<float>(size) * 0.5f), half(c - glm::vec2(static_cast<float>(pad)));
        auto texture = Paint(size, size, [&](float x, float y) {
            float d = RoundedBox({x, y}, c, half, r);
            // The lower of an outer and an inner edge leaves a band from d = -thickness to 0. With
            // thickness 2, d = -1 is opaque, d = -2 is half covered and d = -3 is clear.
            return std::min(0.5f - d, 0.5f + d + thickness);
        });
        const float b = static_cast<float>(radius + pad);
        return Sprite::Create(texture, glm::vec4(b));
    });
}

std::shared_ptr<Sprite> SpriteFactory::Shadow(int radius, int blur) {
    radius = std::max(1, radius);
    blur = std::max(1, blur);
    return Cached("shadow" + std::to_string(radius) + "/" + std::to_string(blur), [radius, blur] {
        // The pad reaches at least three sigmas, where the alpha is down to about 0.001, so the
        // shadow ends without a visible cut. Blur 4 gives sigma 2 and pad 6.
        const int pad = static_cast<int>(std::ceil(blur * 1.5f)), size = 2 * (radius + pad) + 2;
        const float r = static_cast<float>(radius), sigma = static_cast<float>(blur) * 0.5f;
        const glm::vec2 c(static_cast<float>(size) * 0.5f), half(c - glm::vec2(static_cast<float>(pad)));
        auto texture = Paint(size, size, [&](float x, float y) {
            float d = RoundedBox({x, y}, c, half, r);
            // This is the profile of a straight edge under a Gaussian blur: 0.5 on the edge,
            // rising to 1 inside.
            return 0.5f * std::erfc(d / (sigma * std::sqrt(2.0f)));
        });
        const float b = static_cast<float>(radius + pad);
        return Sprite::Create(texture, glm::vec4(b));
    });
}

std::shared_ptr<Sprite> SpriteFactory::Circle(int diameter) {
    diameter = std::max(2, diameter);
    return Cached("circle" + std::to_string(diameter), [diameter] {
        // Leaves one clear pixel on each side; there is no border, as a circle has no straight
        // part to stretch.
        const int size = diameter + 2;
        const glm::vec2 c(static_cast<float>(size) * 0.5f);
        const float r = static_cast<float>(diameter) * 0.5f;
        auto texture =
            Paint(size, size, [&](float x, float y) { return 0.5f - (glm::length(glm::vec2(x, y) - c) - r); });
        return Sprite::Create(texture);
    });
}

std::shared_ptr<Sprite> SpriteFactory::Checkmark(int size, float thickness) {
    size = std::max(8, size);
    return Cached("check" + std::to_string(size) + "/" + std::to_string(thickness), [size, thickness] {
        const float s = static_cast<float>(size);
        // Fractions of the size with y up: a short stroke falls from `a` to `b`, then a long one
        // rises to `e`.
        const glm::vec2 a(0.22f * s, 0.52f * s), b(0.42f * s, 0.30f * s), e(0.80f * s, 0.72f * s);
        auto texture = Paint(size, size, [&](float x, float y) {
            glm::vec2 p(x, y);
            // The nearer stroke wins, which joins both at `b`; half the thickness lies on either
            // side of the line.
            float d = std::min(Segment(p, a, b), Segment(p, b, e)) - thickness * 0.5f;
            return 0.5f - d;
        });
        return Sprite::Create(texture);
    });
}

std::shared_ptr<UiTexture> SpriteFactory::VerticalGradient(const glm::vec4& bottom, const glm::vec4& top, int height) {
    height = std::max(2, height);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(height) * 2 * 4);
    for (int y = 0; y < height; ++y) {
        // Dividing by height - 1 puts the exact end colours in the first and last rows; the
        // minimum height of 2 keeps the divisor above 0.
        float t = static_cast<float>(y) / static_cast<float>(height - 1);
        glm::vec4 c = glm::mix(bottom, top, t);
        for (int x = 0; x < 2; ++x)
            for (int k = 0; k < 4; ++k)
                pixels[(static_cast<std::size_t>(y) * 2 + static_cast<std::size_t>(x)) * 4 +
                       static_cast<std::size_t>(k)] =
                    static_cast<std::uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
    }
    return UiTexture::Create(2, height, TextureFormat::Rgba8, std::move(pixels));
}

}  // namespace Kestrum::Engine
