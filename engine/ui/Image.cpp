/*
 * Turns a sprite, or a plain colour, into quads for the mesh, and reports layout sizes from the
 * same sprite. PopulateMesh first gets the area from DrawingRect, then emits one quad, a 9-slice
 * grid or a clipped version of either. Sprite pixels become UI units through pixelsPerUnit(),
 * which borders, native size and preferred sizes share. Setters that affect layout sizes mark the
 * layout dirty; the fill amount changes only what is drawn.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Kestrum::Engine {

// The sprite, the type and the pixel density decide the image's layout sizes.
void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    _sprite = std::move(sprite);
    RectTransform::MarkLayoutDirty();
}

void Image::SetType(Type type) {
    _type = type;
    RectTransform::MarkLayoutDirty();
}

void Image::SetPixelsPerUnitMultiplier(float value) {
    // The lower limit keeps the border division in AddSliced away from zero and negative values.
    _pixelsPerUnitMultiplier = value > 0.01f ? value : 0.01f;
    RectTransform::MarkLayoutDirty();
}

void Image::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

// A sprite at 200 pixels per unit under a canvas reference of 100 gives 2, so 64 sprite pixels
// cover 32 UI units. Without a sprite or a canvas, 100 stands in for the absent value.
float Image::pixelsPerUnit() const {
    float spritePpu = _sprite ? _sprite->pixelsPerUnit() : 100.0f;
    Canvas* c = canvas();
    float reference = c ? c->rootCanvas()->referencePixelsPerUnit() : 100.0f;
    return spritePpu / std::max(0.01f, reference);
}

std::shared_ptr<UiTexture> Image::mainTexture() const { return _sprite ? _sprite->texture() : nullptr; }

Rect Image::DrawingRect() const {
    Rect r = rectTransform().rect();
    if (!_preserveAspect || !_sprite || _type == Type::Sliced) return r;
    const glm::vec2 size = _sprite->rect().size();
    // Empty sizes would divide by zero in the ratios below.
    if (size.x <= 0.0f || size.y <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return r;
    // A 200 x 100 sprite in a 100 x 100 rectangle has ratio 2 against 1: the height becomes 50,
    // and a pivot of 0.5 moves y up by 25 to keep it centred.
    const float spriteRatio = size.x / size.y, rectRatio = r.width / r.height;
    const glm::vec2 pivot = rectTransform().pivot();
    if (spriteRatio > rectRatio) {  // wider: shrink the height around the pivot
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

// The caller must make sure there is a sprite, since it is used here without a check.
void Image::AddSliced(UiMesh& mesh, const Rect& area, const Rect* clip) const {
    const Rect outerUv = _sprite->uv();
    const auto& tex = _sprite->texture();
    const float texW = tex ? static_cast<float>(tex->width()) : 1.0f,
                texH = tex ? static_cast<float>(tex->height()) : 1.0f;
    const glm::vec4 borderPx = _sprite->border();  // left, bottom, right, top
    const Rect sr = _sprite->rect();
    // Texture coordinates come from the border in sprite pixels, independent of the drawn border
    // width, so a scaled border still shows its whole part of the sprite.
    const Rect innerUv = Rect::MinMaxRect((sr.x + borderPx.x) / texW, (sr.y + borderPx.y) / texH,
                                          (sr.xMax() - borderPx.z) / texW, (sr.yMax() - borderPx.w) / texH);
    glm::vec4 border = borderPx / (pixelsPerUnit() * _pixelsPerUnitMultiplier);
    // Borders wider than the rectangle shrink together, keeping their proportion.
    for (int axis = 0; axis < 2; ++axis) {
        float size = axis == 0 ? area.width : area.height;
        // Components 0 and 2 are left and right, 1 and 3 bottom and top, so axis + 2 is the
        // opposite side.
        float sum = border[axis] + border[axis + 2];
        if (sum > size && sum > 0.0f) {
            // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and the
            // middle has no width. Without this the slices would overlap.
            float k = size / sum;
            border[axis] *= k;
            border[axis + 2] *= k;
        }
    }
    // Four cut lines per axis bound three slices; positions and texture coordinates use the same
    // index, so each quad samples its matching part.
    const float xs[4] = {area.xMin(), area.xMin() + border.x, area.xMax() - border.z, area.xMax()};
    const float ys[4] = {area.yMin(), area.yMin() + border.y, area.yMax() - border.w, area.yMax()};
    const float us[4] = {outerUv.xMin(), innerUv.xMin(), innerUv.xMax(), outerUv.xMax()};
    const float vs[4] = {outerUv.yMin(), innerUv.yMin(), innerUv.yMax(), outerUv.yMax()};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !_fillCenter) continue;
            Rect p = Rect::MinMaxRect(xs[x], ys[y], xs[x + 1], ys[y + 1]);
            Rect uv = Rect::MinMaxRect(us[x], vs[y], us[x + 1], vs[y + 1]);
            if (clip)
                mesh.AddRectClipped(p, uv, _color, *clip);
            else
                mesh.AddRect(p, uv, _color);
        }
    }
}

void Image::PopulateMesh(UiMesh& mesh) const {
    const Rect uv = _sprite ? _sprite->uv() : Rect(0, 0, 1, 1);
    const Rect area = DrawingRect();
    switch (_type) {
        case Type::Simple: mesh.AddRect(area, uv, _color); return;
        case Type::Sliced:
            if (_sprite && _sprite->hasBorder())
                AddSliced(mesh, area, nullptr);
            else
                mesh.AddRect(area, uv, _color);
            return;
        case Type::Filled: {
            if (_fillAmount <= 0.0f) return;
            Rect fill = area;
            if (_fillMethod == FillMethod::Horizontal) {
                // An amount of 0.25 on a width of 200 leaves 50. Filling from the right moves the
                // start to xMax - 50; other origin values fill from the left.
                fill.width = area.width * _fillAmount;
                if (_fillOrigin == static_cast<int>(OriginHorizontal::Right)) fill.x = area.xMax() - fill.width;
            } else {
                fill.height = area.height * _fillAmount;
                if (_fillOrigin == static_cast<int>(OriginVertical::Top)) fill.y = area.yMax() - fill.height;
            }
            // The full area is passed along with the fill as a clip, so the borders stay in place
            // and the shape is cut, not squeezed, as the amount changes.
            if (_sprite && _sprite->hasBorder())
                AddSliced(mesh, area, &fill);
            else
                mesh.AddRectClipped(area, uv, _color, fill);
            return;
        }
    }
}

void Image::SetNativeSize() {
    if (!_sprite) return;
    auto& rt = rectTransform();
    // Bringing the anchors together makes the size delta the full size instead of a difference
    // from the parent's stretch. The anchor comes first for that reason.
    rt.SetAnchorMax(rt.anchorMin());
    rt.SetSizeDelta(_sprite->rect().size() / pixelsPerUnit());
}

float Image::preferredWidth() const {
    if (!_sprite) return 0.0f;
    // A sliced sprite asks only for room for its two borders, as its middle can stretch from
    // nothing.
    if (_type == Type::Sliced) return (_sprite->border().x + _sprite->border().z) / pixelsPerUnit();
    return _sprite->rect().width / pixelsPerUnit();
}

float Image::preferredHeight() const {
    if (!_sprite) return 0.0f;
    if (_type == Type::Sliced) return (_sprite->border().y + _sprite->border().w) / pixelsPerUnit();
    return _sprite->rect().height / pixelsPerUnit();
}

}  // namespace Kestrum::Engine
