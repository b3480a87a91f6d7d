#include "game/complete/RewardMergeAnimation.h"

#include "application/toolkit/UiTweens.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace Kestrum::ApplicationState::GameState::Complete {
namespace {

/// Waits until the tween has finished or was killed (its lambda named, see Routine.h).
Engine::WaitUntil Finished(Engine::Tween tween) {
    auto done = [tween] { return !tween.IsActive() || tween.IsComplete(); };
    return Engine::WaitUntil(done);
}

}  // namespace

void RewardMergeAnimation::StartMerge() {
    if (horizontalLayout) horizontalLayout->SetEnabled(false);
    if (plusSign) plusSign->SetActive(false);
    if (mergedReward) mergedReward->SetActive(false);
    if (_routine.IsRunning()) StopRoutine(_routine);
    _routine = StartRoutine(Merge());
}

Engine::Routine RewardMergeAnimation::Merge() {
    // 1. Both badges slide onto the target.
    if (target) {
        const glm::vec3 destination = target->position();
        if (leftReward) Engine::TweenMove(*leftReward, destination, moveTime).SetLink(gameObject());
        if (rightReward) {
            _tween = Engine::TweenMove(*rightReward, destination, moveTime).SetLink(gameObject());
            co_await Finished(_tween);
        }
    }
    // 2. The flash fades in over them.
    if (mergeEffect) {
        mergeEffect->gameObject().SetActive(true);
        mergeEffect->SetAlpha(0.0f);
        _tween = Toolkit::TweenFade(*mergeEffect, 1.0f, mergeFadeInTime).SetLink(gameObject());
        co_await Finished(_tween);
    }
    // 3. The doubled badge appears under the flash.
    if (mergedReward) mergedReward->SetActive(true);
    co_await Engine::WaitForSeconds(mergeVFXTime);
    // 4. The flash goes.
    if (mergeEffect) {
        _tween = Toolkit::TweenFade(*mergeEffect, 0.0f, mergeFadeOutTime).SetLink(gameObject());
        co_await Finished(_tween);
        if (mergeEffect) mergeEffect->gameObject().SetActive(false);
    }
    // 5. The doubled badge's glow dies down.
    if (mergedRewardGlow) _tween = Toolkit::TweenFade(*mergedRewardGlow, 0.0f, mergedGlowTime).SetLink(gameObject());
}

}  // namespace Kestrum::ApplicationState::GameState::Complete
