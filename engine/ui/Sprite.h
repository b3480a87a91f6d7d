#pragma once
// A part of a texture to draw, with the border that 9-slicing keeps unstretched.
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Rect.h"
#include "engine/ui/UiTexture.h"

namespace Kestrum::Engine {

class Sprite {
public:
    /// `rect` in texture pixels (y from the bottom); `border` in pixels as (left, bottom, right, top).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<UiTexture> texture, Rect rect,
                                          glm::vec4 border = glm::vec4(0.0f), float pixelsPerUnit = 100.0f);
    /// The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<UiTexture> texture, glm::vec4 border = glm::vec4(0.0f));

    const std::shared_ptr<UiTexture>& texture() const { return _texture; }
    const Rect& rect() const { return _rect; }
    const glm::vec4& border() const { return _border; }
    bool hasBorder() const { return _border != glm::vec4(0.0f); }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    /// The rect in texture coordinates, 0 .. 1.
    Rect uv() const;

private:
    std::shared_ptr<UiTexture> _texture;
    Rect _rect;
    glm::vec4 _border{0.0f};
    float _pixelsPerUnit = 100.0f;
};

}  // namespace Kestrum::Engine
