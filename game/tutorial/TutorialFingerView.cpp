#include "game/tutorial/TutorialFingerView.h"

#include "application/toolkit/AnimationsHelper.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace Kestrum::Features::Tutorial {

void TutorialFingerView::Show() {
    gameObject().SetActive(true);
    if (_bounce.IsActive()) return;  // already bouncing: a second bounce would grow from a squashed scale
    _restScale = transform().localScale();
    _bounce = Toolkit::AnimationsHelper::PlayBounce(transform(), BounceDuration, BounceMultiplier, true);
    _bounce.SetLink(gameObject());
}

void TutorialFingerView::Hide() {
    gameObject().SetActive(false);
    if (!_bounce.IsActive()) return;
    _bounce.Kill();
    Engine::KillTweens(transform());
    // Back to the scale it bounced about, so the next Show starts from it.
    transform().SetLocalScale(_restScale);
}

void TutorialPartTwo::ShowTutorialElement() {
    if (firstFinger) firstFinger->SetActive(true);
    if (secondFinger) secondFinger->SetActive(true);
}

}  // namespace Kestrum::Features::Tutorial
