#pragma once
// Base of everything the UI draws: a colour, whether pointer raycasts can hit it, and its
// vertices in the rect transform's space. Selectables tint it through CrossFadeColor, a
// multiplier on top of the colour that fades over time.
#include <memory>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiTexture.h"

namespace Kestrum::Engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Graphic() = default;
    Graphic(const Graphic& other);

    const glm::vec4& color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    /// Pointer raycasts stop on it (and go no further down).
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    RectTransform& rectTransform() const;
    /// The nearest canvas above it (or on its own object).
    Canvas* canvas() const;

    /// The texture the vertices sample; null draws in plain colour.
    virtual std::shared_ptr<UiTexture> mainTexture() const { return nullptr; }
    /// Appends this graphic's vertices in its rect transform's space.
    virtual void PopulateMesh(UiMesh& mesh) const;
    /// True when `screenPoint` (pixels) hits the graphic; the default is its rectangle.
    virtual bool Raycast(glm::vec2 screenPoint) const;
    /// Sizes the rect transform to the graphic's own content (sprite, texture).
    virtual void SetNativeSize() {}

    /// Fades the tint to `target` over `duration` seconds (real time with ignoreTimeScale);
    /// without useAlpha the tint's alpha stays.
    void CrossFadeColor(const glm::vec4& target, float duration, bool ignoreTimeScale, bool useAlpha = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    /// The current tint.
    glm::vec4 tint() const;

    void Awake() override;
    /// Switching a part on or off changes what the layout makes of the tree.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    /// The canvas's scale factor (pixels per UI unit), 1 without a canvas.
    float pixelScale() const;

    glm::vec4 _color{1.0f};
    bool _raycastTarget = true;

private:
    double Now(bool realtime) const;

    mutable Ref<RectTransform> _rectTransform;
    glm::vec4 _tintFrom{1.0f};
    glm::vec4 _tintTo{1.0f};
    double _fadeStart = 0.0;
    float _fadeDuration = 0.0f;
    bool _fadeRealtime = false;
};

}  // namespace Kestrum::Engine
