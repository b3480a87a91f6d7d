/*
 * Builds each tween from a getter, a setter, an end value and a duration, then binds it to the
 * component. The lambdas hold plain references, so the life token passed to SetTarget is what
 * keeps them from being called on a destroyed component. The tween is returned so that callers can
 * add an ease, a link or a completion step.
 */
#include "application/toolkit/UiTweens.h"

#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Kestrum::Toolkit {

using Engine::Tween;

Tween TweenFade(Engine::CanvasGroup& g, float end, float duration) {
    return Tween::To<float>([&g] { return g.alpha(); }, [&g](const float& a) { g.SetAlpha(a); }, end, duration)
        .SetTarget(&g, g.Life());
}

Tween TweenFade(Engine::Graphic& g, float end, float duration) {
    return Tween::To<float>([&g] { return g.color().a; },
                            [&g](const float& a) {
                                // The colour is read afresh at each step and only alpha is
                                // replaced, so red, green and blue may change meanwhile.
                                glm::vec4 c = g.color();
                                c.a = a;
                                g.SetColor(c);
                            },
                            end, duration)
        .SetTarget(&g, g.Life());
}

// Alpha is animated too, so a TweenFade running on the same graphic would write the same channel.
Tween TweenColor(Engine::Graphic& g, const glm::vec4& end, float duration) {
    return Tween::To<glm::vec4>([&g] { return g.color(); }, [&g](const glm::vec4& c) { g.SetColor(c); }, end, duration)
        .SetTarget(&g, g.Life());
}

Tween TweenFillAmount(Engine::Image& image, float end, float duration) {
    return Tween::To<float>([&image] { return image.fillAmount(); },
                            [&image](const float& f) { image.SetFillAmount(f); }, end, duration)
        .SetTarget(&image, image.Life());
}

Tween TweenAnchorPos(Engine::RectTransform& rect, const glm::vec2& end, float duration) {
    return Tween::To<glm::vec2>([&rect] { return rect.anchoredPosition(); },
                                [&rect](const glm::vec2& p) { rect.SetAnchoredPosition(p); }, end, duration)
        .SetTarget(&rect, rect.Life());
}

// The rectangle travels as a vec4 in the order x, y, width, height, and the setter must unpack it
// in that order. Halfway from (0, 0, 1, 1) to (0.5, 0, 0.5, 1), a linear ease gives (0.25, 0,
// 0.75, 1).
Tween TweenRect(Engine::Camera& camera, const Engine::Rect& end, float duration) {
    return Tween::To<glm::vec4>(
               [&camera] {
                   const Engine::Rect& r = camera.rect();
                   return glm::vec4(r.x, r.y, r.width, r.height);
               },
               [&camera](const glm::vec4& v) { camera.SetRect(Engine::Rect(v.x, v.y, v.z, v.w)); },
               glm::vec4(end.x, end.y, end.width, end.height), duration)
        .SetTarget(&camera, camera.Life());
}

Tween TweenFieldOfView(Engine::Camera& camera, float end, float duration) {
    return Tween::To<float>([&camera] { return camera.fieldOfView(); },
                            [&camera](const float& f) { camera.SetFieldOfView(f); }, end, duration)
        .SetTarget(&camera, camera.Life());
}

}  // namespace Kestrum::Toolkit
