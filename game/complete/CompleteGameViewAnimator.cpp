/*
 * Plays the completion screen's entrance as one routine. Awake shrinks the pieces to nothing;
 * RewardSequence then calls the steps in order, and GrowIn stores the tween of the current step in
 * _step for the routine to wait on. A step whose target is not set answers false and is passed
 * over without a wait. Other tweens, such as the star's spin, run beside the routine and are tied
 * to this object by their links.
 */
#include "game/complete/CompleteGameViewAnimator.h"

#include <exception>

#include "application/links/Links.h"
#include "application/toolkit/UiTweens.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/complete/CompleteGameView.h"
#include "services/advertising/AdvertisementManager.h"
#include "services/advertising/banners/SmallBannerService.h"

namespace Kestrum::ApplicationState::GameState::Complete {

using Engine::Ease;
using Infrastructure::Links::FindLink;

namespace {

/// Waits until the tween has finished or was killed (its lambda named, see Routine.h).
Engine::WaitUntil Finished(Engine::Tween tween) {
    // A tween that was killed is no longer active and counts as done, so the routine cannot wait
    // on it forever.
    auto done = [tween] { return !tween.IsActive() || tween.IsComplete(); };
    return Engine::WaitUntil(done);
}

}  // namespace

void CompleteGameViewAnimator::Awake() {
    if (congratulationContainer) congratulationContainer->gameObject().SetActive(false);
    // GrowIn scales up to 1 from whatever scale it finds, so the zero set here is what makes these
    // pieces appear to grow.
    for (Engine::Transform* t :
         {headerTextContainer.Get(), lobbyButton.Get(), advertisementButton.Get(), rewardItem.Get()})
        if (t) t->SetLocalScale(glm::vec3(0.0f));
    if (lobbyButtonAnimator) lobbyButtonAnimator->SetEnabled(false);
}

void CompleteGameViewAnimator::StartAnimation(bool showDoubleReward) {
    // Two routines at once would overwrite each other's _step, so the running one is stopped
    // first.
    if (_sequence.IsRunning()) StopRoutine(_sequence);
    _sequence = StartRoutine(RewardSequence(showDoubleReward));
}

Engine::Routine CompleteGameViewAnimator::RewardSequence(bool showDoubleReward) {
    if (ShowCongratulation()) co_await Finished(_step);
    if (ShowReward()) co_await Finished(_step);
    // Without the offer the step is not called at all, and the advertisement button stays at scale
    // zero.
    if (showDoubleReward && ShowDoubleRewardOffer()) co_await Finished(_step);
    if (const float delay = LobbyButtonDelay(); delay > 0.0f) co_await Engine::WaitForSeconds(delay);
    if (ShowLobbyButton()) co_await Finished(_step);
    StartLobbyButtonIdle();
    ShowPlayerRank();
}

// The container's sequence and the header's growth start together. Only the header's tween is in
// _step, so the routine moves on after 0.35 seconds while the container may still be growing for
// its 0.5 seconds. The answer depends on the header alone.
bool CompleteGameViewAnimator::ShowCongratulation() {
    TrySwitchBannerToTopMREC();
    if (congratulationContainer) {
        Engine::RectTransform& container = *congratulationContainer;
        Engine::Ref<Engine::GameObject> containerObject(&container.gameObject());
        container.transform().SetLocalScale(glm::vec3(0.5f));
        auto sequence = Engine::Sequence::Create();
        // The container is activated from inside the sequence, after its scale and alpha have been
        // set to their starting values, so it does not flash at full size.
        sequence.AppendCallback([containerObject] {
            if (containerObject) containerObject->SetActive(true);
        });
        sequence.Append(Engine::TweenScale(container.transform(), 1.0f, 0.5f));
        if (congratulationCanvasGroup) {
            congratulationCanvasGroup->SetAlpha(0.0f);
            sequence.Join(Toolkit::TweenFade(*congratulationCanvasGroup, 1.0f, 0.5f));
        }
        sequence.SetLink(gameObject());
    }
    return GrowIn(headerTextContainer, 0.35f);
}

bool CompleteGameViewAnimator::ShowReward() {
    // The routine waits for the item's growth, not for the count: with the default 1.5 seconds the
    // amount is still rising when the next step begins.
    if (view) view->StartRewardAnimation();
    return GrowIn(rewardItem, 0.35f);
}

bool CompleteGameViewAnimator::ShowDoubleRewardOffer() {
    // This tween loops without end and must stay out of _step, or the lobby button would never
    // come. The link to this object is what ends it.
    if (star)
        Engine::TweenLocalRotate(*star, {0.0f, 0.0f, 360.0f}, 1.0f, Engine::RotateMode::FastBeyond360)
            .SetRelative()
            .SetEase(Ease::Linear)
            .SetLoops(-1, Engine::LoopType::Incremental)
            .SetLink(gameObject());
    return GrowIn(advertisementButton, 0.5f);
}

float CompleteGameViewAnimator::LobbyButtonDelay() {
    auto* ads = Meta::Advertising::AdvertisementManager::Instance();
    return ads ? ads->AdvertisementConfig().LobbyButtonDelay : 0.0f;
}

bool CompleteGameViewAnimator::ShowLobbyButton() { return GrowIn(lobbyButton, 0.5f); }

void CompleteGameViewAnimator::StartLobbyButtonIdle() {
    if (lobbyButtonAnimator) lobbyButtonAnimator->SetEnabled(true);
}

void CompleteGameViewAnimator::ShowPlayerRank() {
    if (playerRank) playerRank->SetActive(true);
}

// Holds one tween at a time, so a caller has to wait for _step before the next call replaces it.
bool CompleteGameViewAnimator::GrowIn(const Engine::Ref<Engine::Transform>& target, float seconds) {
    if (!target) return false;
    _step = Engine::TweenScale(*target, 1.0f, seconds).SetLink(gameObject());
    return true;
}

void CompleteGameViewAnimator::ItemBackgroundAnimation() {
    if (!rewardItemBackground) return;
    Engine::Image& background = *rewardItemBackground;
    auto sequence = Engine::Sequence::Create();
    sequence.Append(Toolkit::TweenFade(background, 1.0f, 0.5f))
        .Append(Toolkit::TweenFade(background, 0.0f, 0.5f))
        .SetLink(gameObject());
}

float CompleteGameViewAnimator::GetDeviceDpi() {
    const float dpi = Engine::Screen::dpi();
    return dpi > 0.0f ? dpi : DefaultDpi;
}

// The shifts below are added to the current positions, so each call that gets that far moves the
// layout again.
void CompleteGameViewAnimator::TrySwitchBannerToTopMREC() {
    auto* ads = Meta::Advertising::AdvertisementManager::Instance();
    if (!ads) return;
    using Banners = Meta::Advertising::Banners::SmallBannerService;
    // An exception from the advertising calls ends in a warning, so the entrance goes on without
    // the banner switch.
    try {
        if (!ads->AdvertisementConfig().EnableMRecBannerTopOnComplete || !ads->CanShowBanner()) return;
        Banners::SetBannerPosition(Meta::Advertising::Network::BannerPosition::TopCenter);
        Banners::SetBannerSize(Config::BannerSize::MediumRectangle);

        const float height = Banners::GetBannerSizeInPX(Config::BannerSize::MediumRectangle).y;
        const float dpi = Engine::Screen::dpi();
        const float factor = dpi > 0.0f ? dpi / DefaultDpi : 1.0f;
        // Dividing by the canvas scale turns the banner height into canvas units; the root canvas
        // is preferred over a nested one. A height of 250 with factor 2 and scale 2 lowers the
        // container by 250 plus the margin of 60, so 310.
        float scale = 1.0f;
        if (congratulationContainer)
            if (auto* canvas = congratulationContainer->gameObject().GetComponentInParent<Engine::Canvas>())
                scale = canvas->rootCanvas() ? canvas->rootCanvas()->scaleFactor() : canvas->scaleFactor();
        // Keeps the division below from running on zero or a negative scale.
        if (scale <= 0.0f) scale = 1.0f;

        if (congratulationText) congratulationText->SetActive(false);
        if (congratulationContainer)
            congratulationContainer->SetAnchoredPosition(
                congratulationContainer->anchoredPosition() -
                glm::vec2(0.0f, height * factor / scale + bannerVerticalMargin));
        // The margin is added in the model's local units, not in canvas units; its negative
        // default lowers the model, while the reward container moves up.
        if (model) {
            glm::vec3 p = model->localPosition();
            p.y += modelVerticalMargin;
            model->SetLocalPosition(p);
        }
        if (rewardContainer)
            rewardContainer->SetAnchoredPosition(rewardContainer->anchoredPosition() +
                                                 glm::vec2(0.0f, rewardVerticalMargin));
    } catch (const std::exception& e) {
        Engine::Log::Warning("[CompleteGameViewAnimator] Banner switch failed: {0}", e.what());
    }
}

}  // namespace Kestrum::ApplicationState::GameState::Complete
