#pragma once
// Sprites drawn in code for UI chrome: white, anti-aliased shapes that an Image tints, sized
// for 9-slicing where that makes sense. The same request gives the same sprite while it is in use.
#include <memory>

#include <glm/glm.hpp>

#include "engine/ui/Sprite.h"

namespace Kestrum::Engine {

class SpriteFactory {
public:
    /// A filled rounded rectangle with corners of `radius` pixels; its border slices at the corners.
    static std::shared_ptr<Sprite> RoundedRect(int radius);
    /// Just the outline of a rounded rectangle, `thickness` pixels wide.
    static std::shared_ptr<Sprite> RoundedOutline(int radius, float thickness);
    /// A rounded rectangle blurred by `blur` pixels, for soft shadows; slices so that the blur stays.
    /// Place it `blur` × 1.5 pixels larger than the shape it shades on every side.
    static std::shared_ptr<Sprite> Shadow(int radius, int blur);
    static std::shared_ptr<Sprite> Circle(int diameter);
    /// A tick for check boxes.
    static std::shared_ptr<Sprite> Checkmark(int size, float thickness);
    /// A texture that runs from `bottom` to `top`, for backgrounds drawn with a RawImage.
    static std::shared_ptr<UiTexture> VerticalGradient(const glm::vec4& bottom, const glm::vec4& top, int height = 256);
};

}  // namespace Kestrum::Engine
