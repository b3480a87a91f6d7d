/*
 * Merges two reward badges into one as a coroutine. StartMerge resets the objects and starts
 * Merge, which slides the badges together, flashes, shows the merged badge, waits, and fades the
 * flash and the glow. A step answers true only when it has left a tween in `_tween` to wait for,
 * so missing parts are skipped.
 */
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
    // A killed tween may never complete, so an inactive one counts as finished; otherwise Merge
    // could hang.
    auto done = [tween] { return !tween.IsActive() || tween.IsComplete(); };
    return Engine::WaitUntil(done);
}

}  // namespace

void RewardMergeAnimation::StartMerge() {
    // An enabled group could pull the sliding badges back into their row.
    if (horizontalLayout) horizontalLayout->SetEnabled(false);
    if (plusSign) plusSign->SetActive(false);
    if (mergedReward) mergedReward->SetActive(false);
    // Two runs at once would overwrite each other's `_tween`.
    if (_routine.IsRunning()) StopRoutine(_routine);
    _routine = StartRoutine(Merge());
}

Engine::Routine RewardMergeAnimation::Merge() {
    if (SlideBadgesOntoTarget()) co_await Finished(_tween);
    if (FadeFlashIn()) co_await Finished(_tween);
    // Comes after the flash has reached full alpha, which masks the swap.
    ShowMergedBadge();
    co_await Engine::WaitForSeconds(mergeVFXTime);
    if (FadeFlashOut()) {
        co_await Finished(_tween);
        if (mergeEffect) mergeEffect->gameObject().SetActive(false);
    }
    DimMergedGlow();
}

bool RewardMergeAnimation::SlideBadgesOntoTarget() {
    if (!target) return false;
    const glm::vec3 destination = target->position();
    // Not stored: it lasts as long as the right badge's tween, which Merge awaits.
    if (leftReward) Engine::TweenMove(*leftReward, destination, moveTime).SetLink(gameObject());
    if (!rightReward) return false;
    _tween = Engine::TweenMove(*rightReward, destination, moveTime).SetLink(gameObject());
    return true;
}

bool RewardMergeAnimation::FadeFlashIn() {
    if (!mergeEffect) return false;
    mergeEffect->gameObject().SetActive(true);
    mergeEffect->SetAlpha(0.0f);
    _tween = Toolkit::TweenFade(*mergeEffect, 1.0f, mergeFadeInTime).SetLink(gameObject());
    return true;
}

void RewardMergeAnimation::ShowMergedBadge() {
    if (mergedReward) mergedReward->SetActive(true);
}

bool RewardMergeAnimation::FadeFlashOut() {
    if (!mergeEffect) return false;
    _tween = Toolkit::TweenFade(*mergeEffect, 0.0f, mergeFadeOutTime).SetLink(gameObject());
    return true;
}

void RewardMergeAnimation::DimMergedGlow() {
    if (mergedRewardGlow) _tween = Toolkit::TweenFade(*mergedRewardGlow, 0.0f, mergedGlowTime).SetLink(gameObject());
}

}  // namespace Kestrum::ApplicationState::GameState::Complete
