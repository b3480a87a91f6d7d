/*
 * Draws the texture as one rectangle and can size the object to the shown part of it.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace Kestrum::Engine {

void RawImage::PopulateMesh(UiMesh& mesh) const { mesh.AddRect(rectTransform().rect(), _uvRect, _color); }

void RawImage::SetNativeSize() {
    if (!_texture) return;
    auto& rt = rectTransform();
    // With the anchors together the parent's size drops out, so sizeDelta is the size itself.
    rt.SetAnchorMax(rt.anchorMin());
    // A 256×128 texture with a uv rectangle 0.5 wide and 1 high gives 128×128.
    rt.SetSizeDelta(glm::vec2(static_cast<float>(_texture->width()) * _uvRect.width,
                              static_cast<float>(_texture->height()) * _uvRect.height));
}

}  // namespace Kestrum::Engine
