/*
 * Runs the coin count-up and the offer of the doubling video. UpdateRewardAmount stores the total,
 * StartRewardAnimation starts the clock, and Update writes the growing amount to the labels until
 * the time is up, then has the animator flash the item's background. Both video buttons lead to
 * AdvertisementButtonPressed, and a video's end arrives in OnVideoEnded.
 */
#include "game/complete/CompleteGameView.h"

#include <cmath>

#include "application/links/Links.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/complete/CompleteGameViewAnimator.h"
#include "game/complete/RewardMergeAnimation.h"
#include "services/advertising/AdvertisementManager.h"

namespace Kestrum::ApplicationState::GameState::Complete {

using Infrastructure::Links::FindLink;

void CompleteGameView::Awake() {
    if (rewardContainer) rewardContainer->SetActive(false);
    if (buttonContainer) buttonContainer->SetActive(false);
}

// Paired with OnDisable, which removes both subscriptions, so hiding and showing the view again
// does not make one click ask for two videos.
void CompleteGameView::OnEnable() {
    Engine::Ref<CompleteGameView> self(this);
    if (advertisementButton)
        _advertisementClick = advertisementButton->onClick.Subscribe([self] {
            if (self) self->AdvertisementButtonPressed();
        });
    if (advertisementConfirmButton)
        _confirmClick = advertisementConfirmButton->onClick.Subscribe([self] {
            if (self) self->AdvertisementButtonPressed();
        });
}

void CompleteGameView::OnDisable() {
    if (advertisementButton) advertisementButton->onClick.Unsubscribe(_advertisementClick);
    if (advertisementConfirmButton) advertisementConfirmButton->onClick.Unsubscribe(_confirmClick);
    _advertisementClick = _confirmClick = 0;
}

void CompleteGameView::ShowReward(bool showDoubleReward) {
    if (rewardContainer) rewardContainer->SetActive(true);
    if (buttonContainer) buttonContainer->SetActive(true);
    // Exactly one of the two layouts is active, and the x2 button goes with the two-badge one.
    if (singleReward) singleReward->SetActive(!showDoubleReward);
    if (doubleReward) doubleReward->SetActive(showDoubleReward);
    if (advertisementButton) advertisementButton->gameObject().SetActive(showDoubleReward);
}

void CompleteGameView::StartRewardAnimation() {
    rewardAnimationStarted = true;
    // With the default 1.5 seconds a later count-up starts at 0.75, so a reward of 100 begins near
    // 50.
    animationTime = isFirstAnimation ? 0.0f : animationDuration * 0.5f;
}

void CompleteGameView::CheckIsNewRecord(bool isNewRecord) {
    if (newRecordLabelObject) newRecordLabelObject->SetActive(isNewRecord);
}

void CompleteGameView::UpdateMergedRewardAmount(int value) {
    if (mergedRewardAmount) mergedRewardAmount->SetText(Engine::Format("{0}", value));
}

void CompleteGameView::ShowAmount(int amount) {
    const std::string text = Engine::Format("{0}", amount);
    for (auto& label : rewardsAmount)
        if (label) label->SetText(text);
}

void CompleteGameView::Update() {
    if (!rewardAnimationStarted) return;
    animationTime += Engine::Time::deltaTime();
    // A duration of zero or less counts as finished, which avoids the division and shows the full
    // amount in the first frame.
    const float share = animationDuration > 0.0f ? animationTime / animationDuration : 1.0f;
    // Rounded up: 0.5 of 1.5 seconds with a reward of 25 is 8.33 and shows 9.
    const int shown = static_cast<int>(std::ceil(share * static_cast<float>(rewardValue)));
    // Every frame: the sound service drops the request while too many coin sounds already play.
    if (auto* sound = FindLink<Infrastructure::Links::ISoundLink>())
        sound->Play(Infrastructure::Links::GameSound::GetCoins, true, 1.0f, 1.0f);
    ShowAmount(shown);
    if (animationTime < animationDuration) return;
    rewardAnimationStarted = false;
    isFirstAnimation = false;
    animationTime = 0.0f;
    // The last frame usually overshoots: at 1.52 of 1.5 seconds a reward of 25 has just been
    // written as 26. This puts the exact total on the labels within the same update.
    ShowAmount(rewardValue);
    if (completeGameViewAnimator) completeGameViewAnimator->ItemBackgroundAnimation();
}

void CompleteGameView::AdvertisementButtonPressed() {
    auto* ads = Meta::Advertising::AdvertisementManager::Instance();
    if (!ads) {
        Engine::Log::Warning("[CompleteGameView] No rewarded video can be shown: there is no advertisement manager");
        return;
    }
    // The video can outlast this view, so the callback holds a reference and tests it before use.
    Engine::Ref<CompleteGameView> self(this);
    ads->TryShowRewarded(
        [self](bool aborted) {
            if (self) self->OnVideoEnded(aborted);
        },
        [] {}, RewardedPlacement);
}

// An aborted video leaves the x2 button in place, so the player can ask again. After a watched one
// the button goes first, then the event is raised, and the merge starts last.
void CompleteGameView::OnVideoEnded(bool aborted) {
    if (aborted) return;
    if (advertisementButton) advertisementButton->gameObject().SetActive(false);
    OnAdvertisementViewed.Raise();
    if (rewardMergeAnimation) rewardMergeAnimation->StartMerge();
}

}  // namespace Kestrum::ApplicationState::GameState::Complete
