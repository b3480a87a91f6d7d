#pragma once
// Draws a sprite: stretched (Simple), 9-sliced with unstretched borders (Sliced), or cut to a
// fill amount along one axis (Filled; a sprite with a border fills as its 9-sliced shape, so
// rounded bars keep their rounded start). Without a sprite it is a plain coloured rectangle.
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/Sprite.h"

namespace Kestrum::Engine {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };
    /// fillOrigin values for Horizontal.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    /// fillOrigin values for Vertical.
    enum class OriginVertical { Bottom = 0, Top = 1 };

    Image() = default;
    Image(const Image& other) = default;

    const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Type type() const { return _type; }
    void SetType(Type type);
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    /// 0 .. 1 of the rectangle shown, for Filled.
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    /// Sliced: draw the middle part.
    bool fillCenter() const { return _fillCenter; }
    void SetFillCenter(bool value) { _fillCenter = value; }
    /// Simple and Filled: keep the sprite's aspect inside the rectangle.
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value) { _preserveAspect = value; }
    /// Scales sliced borders down (above 1) or up (below 1).
    float pixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float value);
    /// Sprite pixels per UI unit.
    float pixelsPerUnit() const;

    std::shared_ptr<UiTexture> mainTexture() const override;
    void PopulateMesh(UiMesh& mesh) const override;
    void SetNativeSize() override;

    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;

private:
    Rect DrawingRect() const;
    /// The 9-slice quads of `area`; with a clip only the parts inside it.
    void AddSliced(UiMesh& mesh, const Rect& area, const Rect* clip) const;

    std::shared_ptr<Sprite> _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    float _fillAmount = 1.0f;
    bool _fillCenter = true;
    bool _preserveAspect = false;
    float _pixelsPerUnitMultiplier = 1.0f;
};

}  // namespace Kestrum::Engine
