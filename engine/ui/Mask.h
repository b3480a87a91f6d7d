#pragma once
// Clips the graphics below it to the rectangle of its object's graphic (a scroll list's
// viewport); the graphic itself may be hidden and still catch pointers.
#include "engine/core/Rect.h"
#include "engine/scene/Component.h"

namespace Kestrum::Engine {

class Mask : public Component {
public:
    Mask() = default;
    Mask(const Mask& other) = default;

    bool showMaskGraphic() const { return _showMaskGraphic; }
    void SetShowMaskGraphic(bool value) { _showMaskGraphic = value; }
    /// The clip rectangle in screen pixels.
    Rect ClipRect() const;
    void Awake() override;
    void OnDestroy() override;

private:
    bool _showMaskGraphic = true;
};

}  // namespace Kestrum::Engine
