#pragma once
// Draws a texture as it is (a render texture, a brick picture), with a uv rectangle to show a
// part of it.
#include <memory>

#include "engine/core/Rect.h"
#include "engine/ui/Graphic.h"

namespace Kestrum::Engine {

class RawImage : public Graphic {
public:
    RawImage() = default;
    RawImage(const RawImage& other) = default;

    const std::shared_ptr<UiTexture>& texture() const { return _texture; }
    void SetTexture(std::shared_ptr<UiTexture> texture) { _texture = std::move(texture); }
    const Rect& uvRect() const { return _uvRect; }
    void SetUvRect(const Rect& uv) { _uvRect = uv; }

    std::shared_ptr<UiTexture> mainTexture() const override { return _texture; }
    void PopulateMesh(UiMesh& mesh) const override;
    void SetNativeSize() override;

private:
    std::shared_ptr<UiTexture> _texture;
    Rect _uvRect{0, 0, 1, 1};
};

}  // namespace Kestrum::Engine
