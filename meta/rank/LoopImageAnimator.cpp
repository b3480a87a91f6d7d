/*
 * Runs three independent tweens on one picture: a turn, a pulse and a fade. Init must come first,
 * since it records the alpha and scale that the others return to. Each start kills its own earlier
 * tween, so repeated calls don't stack.
 */
#include "meta/rank/LoopImageAnimator.h"

#include "application/toolkit/AnimationsHelper.h"
#include "application/toolkit/UiTweens.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"

namespace Kestrum::Features::PlayerRank {

void LoopImageAnimator::Init() {
    _image = gameObject().GetComponent<Engine::Image>();
    if (_image) _alpha = _image->color().a;
    _restScale = transform().localScale();
    gameObject().SetActive(false);
}

void LoopImageAnimator::StartRotation(float duration, bool clockwise) {
    _rotation.Kill();
    // Relative and incremental together make each loop add another 360 degrees, and linear easing
    // keeps the speed even across the seam.
    _rotation = Engine::TweenLocalRotate(transform(), {0.0f, 0.0f, clockwise ? -360.0f : 360.0f}, duration,
                                         Engine::RotateMode::FastBeyond360)
                    .SetRelative()
                    .SetEase(Engine::Ease::Linear)
                    .SetLoops(-1, Engine::LoopType::Incremental)
                    .SetLink(gameObject());
}

void LoopImageAnimator::StartPulse() {
    _pulse.Kill();
    // A killed bounce can leave the scale partway; starting from there would make the size drift
    // with each restart.
    transform().SetLocalScale(_restScale);
    _pulse = Toolkit::AnimationsHelper::PlayBounce(transform(), PulseDuration, PulseAmplitude, true);
}

void LoopImageAnimator::Show(float duration) {
    gameObject().SetActive(true);
    if (!_image) return;
    _fade.Kill();
    glm::vec4 color = _image->color();
    color.a = 0.0f;
    _image->SetColor(color);
    _fade = Toolkit::TweenFade(*_image, _alpha, duration).SetEase(Engine::Ease::Linear);
}

void LoopImageAnimator::Hide(float duration) {
    _fade.Kill();
    // With no image or an object already inactive there is nothing to fade, so it is hidden at
    // once.
    if (!_image || !gameObject().activeSelf()) {
        gameObject().SetActive(false);
        return;
    }
    Engine::Ref<Engine::GameObject> object(&gameObject());
    _fade = Toolkit::TweenFade(*_image, 0.0f, duration).SetEase(Engine::Ease::Linear).OnComplete([object] {
        if (object) object->SetActive(false);
    });
}

void LoopImageAnimator::StopAll() {
    _rotation.Kill();
    // The scale is reset only if a pulse was running.
    if (_pulse.IsActive()) {
        _pulse.Kill();
        transform().SetLocalScale(_restScale);
    }
    _fade.Kill();
}

}  // namespace Kestrum::Features::PlayerRank
