/*
 * Builds sprites from a texture, a pixel rect and a border, and converts the rect to texture
 * coordinates on request. Negative borders become 0, and a scale that is not positive becomes 100.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>

namespace Kestrum::Engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<UiTexture> texture, Rect rect, glm::vec4 border,
                                       float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->_texture = std::move(texture);
    s->_rect = rect;
    s->_border = glm::max(border, glm::vec4(0.0f));
    s->_pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<UiTexture> texture, glm::vec4 border) {
    // Measured before the texture is moved from; a null texture gets a default rect.
    Rect rect =
        texture ? Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())) : Rect();
    return Create(std::move(texture), rect, border);
}

Rect Sprite::uv() const {
    // Falls back to the full range, avoiding a division by zero. Otherwise a rect of (16, 8, 32,
    // 16) in a 64 x 32 texture gives (0.25, 0.25, 0.5, 0.5).
    if (!_texture || _texture->width() <= 0 || _texture->height() <= 0) return Rect(0, 0, 1, 1);
    const float w = static_cast<float>(_texture->width()), h = static_cast<float>(_texture->height());
    return Rect(_rect.x / w, _rect.y / h, _rect.width / w, _rect.height / h);
}

}  // namespace Kestrum::Engine
