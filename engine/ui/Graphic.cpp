/*
 * Ties a drawable part to its rect transform and works out its tint on demand. No tint is stored
 * per frame: CrossFadeColor records two end colours, a start time and a duration, and tint() mixes
 * them from the clock when asked. The default mesh carries only the base colour.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Kestrum::Engine {

// Both fade ends take the original's tint of this moment and the duration keeps its default of 0,
// so the copy holds that tint instead of continuing the fade. The rect transform reference stays
// empty, and the copy looks up its own.
Graphic::Graphic(const Graphic& o)
    : Component(o), _color(o._color), _raycastTarget(o._raycastTarget), _tintFrom(o.tint()), _tintTo(o.tint()) {}

void Graphic::Awake() { rectTransform().AttachPart(*this); }

void Graphic::OnEnable() { RectTransform::MarkLayoutDirty(); }

void Graphic::OnDisable() { RectTransform::MarkLayoutDirty(); }

void Graphic::OnDestroy() {
    if (auto* rt = _rectTransform.Get()) rt->DetachPart(*this);
}

RectTransform& Graphic::rectTransform() const {
    if (auto* rt = _rectTransform.Get()) return *rt;
    RectTransform& rt = RectTransform::Of(gameObject());
    _rectTransform = Ref<RectTransform>(&rt);
    return rt;
}

// Walks up from its own object on each call and caches nothing, so a changed parent is seen at
// once.
Canvas* Graphic::canvas() const {
    for (const RectTransform* rt = &rectTransform(); rt; rt = rt->parentRectTransform())
        if (Canvas* c = rt->parts().canvas.Get()) return c;
    return nullptr;
}

float Graphic::pixelScale() const {
    Canvas* c = canvas();
    return c ? c->rootCanvas()->scaleFactor() : 1.0f;
}

void Graphic::PopulateMesh(UiMesh& mesh) const { mesh.AddRect(rectTransform().rect(), Rect(0, 0, 1, 1), _color); }

bool Graphic::Raycast(glm::vec2 screenPoint) const {
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint);
}

double Graphic::Now(bool realtime) const { return realtime ? Time::realtimeSinceStartup() : Time::time(); }

glm::vec4 Graphic::tint() const {
    // Also keeps the division below away from zero.
    if (_fadeDuration <= 0.0f) return _tintTo;
    // Fading alpha from 1 to 0 over 0.5 s, 0.125 s after the start t is 0.25 and alpha 0.75. The
    // clamp holds the target once the time is up.
    float t = static_cast<float>((Now(_fadeRealtime) - _fadeStart) / _fadeDuration);
    return glm::mix(_tintFrom, _tintTo, std::clamp(t, 0.0f, 1.0f));
}

void Graphic::CrossFadeColor(const glm::vec4& target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // Read before the fields change, so a new fade starts from the colour reached midway, without
    // a jump.
    glm::vec4 current = tint();
    glm::vec4 to = useAlpha ? target : glm::vec4(glm::vec3(target), current.a);
    // Repeated calls with one target would otherwise restart the clock each time. A duration of 0
    // goes past this and snaps to the target.
    if (to == _tintTo && duration > 0.0f) return;  // already on its way there
    _tintFrom = current;
    _tintTo = to;
    _fadeDuration = std::max(0.0f, duration);
    _fadeRealtime = ignoreTimeScale;
    _fadeStart = Now(ignoreTimeScale);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    glm::vec4 target = tint();
    target.a = alpha;
    CrossFadeColor(target, duration, ignoreTimeScale, true);
}

}  // namespace Kestrum::Engine
