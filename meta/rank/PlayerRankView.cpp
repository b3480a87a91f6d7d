/*
 * Plays what the rank service has to show, as routines that wait on tweens. Show hides all parts,
 * copies the service's snapshot and resets it, then either sets the bar at once or starts
 * ProgressSequence or RankUpSequence. The copy in _shown feeds the later steps, so they do not
 * depend on the service again. A rank-up ends through Close, which stops the running sequence and
 * hands over to Hiding.
 */
#include "meta/rank/PlayerRankView.h"

#include <algorithm>

#include "application/localization/LocalizeText.h"
#include "application/services/ServicesProvider.h"
#include "application/toolkit/AnimationsHelper.h"
#include "application/toolkit/UiKit.h"
#include "application/toolkit/UiTweens.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/rank/IPlayerRankService.h"
#include "meta/rank/LoopImageAnimator.h"
#include "meta/rank/PlayerRankProgressBarView.h"

namespace Kestrum::Features::PlayerRank {

using Engine::Ease;
using Infrastructure::Services::ServicesProvider;

namespace {

/// Waits until the tween has finished or was killed.
Engine::WaitUntil Finished(Engine::Tween tween) {
    // An inactive tween counts as done, so a routine does not hang on one that was killed halfway.
    auto done = [tween] { return !tween.IsActive() || tween.IsComplete(); };
    return Engine::WaitUntil(done);
}

// The requirement is raised to at least 1 to avoid dividing by zero, and the count is held within
// it, so the result stays in 0..1: 3 of 8 sets give 0.375, which Percent rounds to 38.
float Share(const PlayerRankStorage& stored, const RankData& rank) {
    const int required = std::max(rank.LevelConfig.SetsRequired, 1);
    return static_cast<float>(std::clamp(stored.SetsCollectedForCurrentRank, 0, required)) /
           static_cast<float>(required);
}

void SetAlpha(Engine::Graphic& graphic, float alpha) {
    glm::vec4 color = graphic.color();
    color.a = alpha;
    graphic.SetColor(color);
}

int Percent(float share) { return static_cast<int>(std::lround(share * 100.0f)); }

}  // namespace

void PlayerRankView::Start() { StartRoutine(Show()); }

Engine::Routine PlayerRankView::Show() {
    auto* service = ServicesProvider::HasService<IPlayerRankService>()
                        ? ServicesProvider::GetService<IPlayerRankService>()
                        : nullptr;
    if (_progressBarView) {
        if (_defaultContainer) _progressBarView->AttachTo(*_defaultContainer);
        _progressBarView->gameObject().SetActive(false);
    }
    // Everything is hidden before the first early exit, so a missing or disabled service leaves an
    // empty view and not the parts as they were built.
    for (Engine::Component* part : std::initializer_list<Engine::Component*>{
             _backgroundImage.Get(), _maskImage.Get(), _rangUpText.Get(), _rangNameText.Get(), _continueButton.Get()})
        if (part) part->gameObject().SetActive(false);
    if (_sunMaskAnimator) _sunMaskAnimator->Init();
    if (_sunAnimator) _sunAnimator->Init();
    // Set before the checks below: it says that the first frame has been handled, even if there
    // was nothing to show.
    _hasShown = true;
    if (!service) {
        Engine::Log::Warning("[PlayerRankView] There is no player rank service; nothing to show");
        co_return;
    }
    if (!service->IsEnabled()) co_return;

    _shown = service->DataUI();
    _shownState = _shown.State;
    // Must follow the copy into _shown, because DataUI returns a reference to the very snapshot
    // that this call overwrites.
    service->ResetDataUI();
    if (!_shown.StorageData || !_progressBarView) co_return;

    switch (_shownState) {
        case PlayerRankStateUI::Default:
            if (_shown.StorageData->CurrentRankIndex == 0) co_return;
            // NextRankData is the rank held now. It differs from CurrentRankData even in the
            // Default state when the service promoted the player while it was being made.
            _progressBarView->SetIcon(_shown.NextRankData.icon);
            _progressBarView->SetFill(Share(*_shown.StorageData, _shown.NextRankData));
            _progressBarView->gameObject().SetActive(true);
            break;
        case PlayerRankStateUI::ProgressOnly:
            PrepareBar();
            _animation = StartRoutine(ProgressSequence());
            break;
        case PlayerRankStateUI::RankUp:
            PrepareBar();
            Engine::Log::Info("[PlayerRankView] Rank-up celebration: {0} to {1}",
                              _shown.CurrentRankData.localizationRankNameKey,
                              _shown.NextRankData.localizationRankNameKey);
            _animation = StartRoutine(RankUpSequence());
            break;
    }
}

// Draws the bar as it was before the latest set, hence the count minus 1: with 3 of 4 sets it
// starts at 0.5 and ProgressSequence takes it to 0.75. After a rank-up the count is already back
// at 0, so the clamp gives an empty bar for FillBarUp to fill.
void PlayerRankView::PrepareBar() {
    if (_defaultContainer) _progressBarView->AttachTo(*_defaultContainer);
    const RankData& rank = _shown.CurrentRankData;
    const int required = std::max(rank.LevelConfig.SetsRequired, 1);
    _progressBarView->SetIcon(rank.icon);
    _progressBarView->SetFill(
        static_cast<float>(std::clamp(_shown.StorageData->SetsCollectedForCurrentRank - 1, 0, required)) /
        static_cast<float>(required));
    _progressBarView->gameObject().SetActive(true);
}

Engine::Routine PlayerRankView::ProgressSequence() {
    co_await Engine::WaitForSeconds(0.5f);
    const float share = Share(*_shown.StorageData, _shown.CurrentRankData);
    co_await Finished(_progressBarView->AnimateFill(share, 0, Percent(share), 0.5f).SetLink(gameObject()));
}

void PlayerRankView::SetBackdropShown(bool shown) {
    for (Engine::Image* image : {_backgroundImage.Get(), _maskImage.Get()})
        if (image) image->gameObject().SetActive(shown);
}

// Runs the celebration step by step, each wait holding back the next. With all parts present it
// takes about 3.6 seconds: 0.5 pause, 1 for the entrance, 0.5 for the fill, 0.1 for the bounce, 1
// for the texts (the 0.6 icon swap runs inside it) and 0.5 for the button.
Engine::Routine PlayerRankView::RankUpSequence() {
    _celebrating = true;
    // Subscribed before the button is visible, so a press already works while the button is still
    // growing; Close checks _celebrating, not _canContinue.
    LetContinueButtonClose();
    co_await Engine::WaitForSeconds(0.5f);
    co_await Finished(BringCelebrationIn());
    co_await Finished(FillBarUp());
    BounceShare();
    co_await Engine::WaitForSeconds(0.1f);
    if (ShowNewRank()) co_await Finished(_iconSwap);
    co_await Finished(_newRankTextsIn);
    if (ShowContinueButton()) co_await Finished(_continueButtonIn);
    _canContinue = true;
}

void PlayerRankView::LetContinueButtonClose() {
    if (!_continueButton) return;
    Engine::Ref<PlayerRankView> self(this);
    _continueButton->onClick.Subscribe([self] {
        if (self) self->Close();
    });
}

Engine::Tween PlayerRankView::BringCelebrationIn() {
    for (Engine::Image* image : {_backgroundImage.Get(), _maskImage.Get()}) {
        if (!image) continue;
        image->gameObject().SetActive(true);
        // The images are built at their final alpha, so they go to 0 first and fade in from there.
        SetAlpha(*image, 0.0f);
        Toolkit::TweenFade(*image, BackdropAlpha, 1.0f).SetEase(Ease::Linear).SetLink(gameObject());
    }
    if (_sunMaskAnimator) {
        _sunMaskAnimator->Show(1.0f);
        _sunMaskAnimator->StartRotation(SunTurnSeconds, false);
        _sunMaskAnimator->StartPulse();
    }
    if (_sunAnimator) {
        _sunAnimator->Show(1.0f);
        _sunAnimator->StartRotation(SunTurnSeconds, true);
    }
    if (_middleContainer) _progressBarView->MoveTo(*_middleContainer, 1.0f).SetLink(gameObject());
    // Lasts 1 second like the fades and the move started above, so waiting for this one tween
    // covers them as well.
    return Engine::TweenScale(_progressBarView->transform(), CelebrationScale, 1.0f)
        .SetEase(Ease::Linear)
        .SetLink(gameObject());
}

Engine::Tween PlayerRankView::FillBarUp() {
    return _progressBarView->AnimateFill(1.0f, 0, 100, 0.5f).SetLink(gameObject());
}

void PlayerRankView::BounceShare() {
    if (_progressBarView->percentText)
        Toolkit::AnimationsHelper::PlayBounce(_progressBarView->percentText->transform(), 1.2f, 0.1f, false);
}

bool PlayerRankView::ShowNewRank() {
    if (_rangNameText) {
        const std::string& key = _shown.NextRankData.localizationRankNameKey;
        if (auto* localize = _rangNameText->gameObject().GetComponent<Infrastructure::Localization::LocalizeText>())
            localize->Localize(key);
        else
            Toolkit::UiKit::Localize(*_rangNameText, key);
    }
    _progressBarView->AnimateFill(0.0f, 100, 0, 0.5f).SetLink(gameObject());
    _newRankTextsIn = {};
    // Both fades start together and last equally long, so the last tween kept can stand for both.
    for (Engine::Text* text : {_rangUpText.Get(), _rangNameText.Get()}) {
        if (!text) continue;
        text->gameObject().SetActive(true);
        SetAlpha(*text, 0.0f);
        _newRankTextsIn = Toolkit::TweenFade(*text, 1.0f, 1.0f).SetEase(Ease::Linear).SetLink(gameObject());
    }
    Engine::Image* icon = _progressBarView->icon.Get();
    if (!icon) return false;
    // The callbacks run after this method has returned, so they hold their own reference and their
    // own copy of the path, not locals by reference.
    Engine::Ref<PlayerRankProgressBarView> bar(_progressBarView.Get());
    const std::string next = _shown.NextRankData.icon;
    auto swap = Engine::Sequence::Create();
    // The picture changes between the two fades, while the icon is fully transparent, so the
    // switch itself is not seen; the bounce follows once the new icon is back.
    swap.Append(Toolkit::TweenFade(*icon, 0.0f, 0.3f))
        .AppendCallback([bar, next] {
            if (bar) bar->SetIcon(next);
        })
        .Append(Toolkit::TweenFade(*icon, 1.0f, 0.3f))
        .AppendCallback([bar] {
            if (bar && bar->icon) Toolkit::AnimationsHelper::PlayBounce(bar->icon->transform(), 1.2f, 0.1f, false);
        })
        .SetLink(gameObject());
    _iconSwap = swap;
    return true;
}

bool PlayerRankView::ShowContinueButton() {
    if (!_continueButton) return false;
    Engine::Transform& button = _continueButton->transform();
    // Scaled to zero before it is activated, so it does not appear at full size for a moment.
    button.SetLocalScale(glm::vec3(0.0f));
    _continueButton->gameObject().SetActive(true);
    _continueButtonIn = Engine::TweenScale(button, 1.0f, 0.5f).SetLink(gameObject());
    return true;
}

// The check on _celebrating makes a second press do nothing. The sequence is stopped before Hiding
// starts; otherwise it could go on to show the button or set _canContinue again. OnRankUpClosed is
// raised without waiting for the fade-out, so listeners run while the parts may still be on
// screen.
void PlayerRankView::Close() {
    if (!_celebrating) return;
    if (_continueButton) _continueButton->onClick.Clear();
    _canContinue = false;
    _celebrating = false;
    if (_animation.IsRunning()) StopRoutine(_animation);
    StartRoutine(Hiding());
    Engine::Log::Info("[PlayerRankView] Rank-up closed");
    OnRankUpClosed.Raise();
}

// The fades take 0.5 seconds and the bar's way back 0.75, so waiting for its scale lets them
// finish before the parts are switched off. The bar itself stays, now with the new rank's icon.
Engine::Routine PlayerRankView::Hiding() {
    for (Engine::Image* image : {_backgroundImage.Get(), _maskImage.Get()})
        if (image) Toolkit::TweenFade(*image, 0.0f, 0.5f).SetEase(Ease::Linear).SetLink(gameObject());
    for (LoopImageAnimator* sun : {_sunMaskAnimator.Get(), _sunAnimator.Get()})
        if (sun) {
            sun->StopAll();
            sun->Hide(0.5f);
        }
    for (Engine::Text* text : {_rangUpText.Get(), _rangNameText.Get()})
        if (text) Toolkit::TweenFade(*text, 0.0f, 0.5f).SetEase(Ease::Linear).SetLink(gameObject());
    if (_progressBarView) {
        if (_defaultContainer) _progressBarView->MoveTo(*_defaultContainer, 0.75f).SetLink(gameObject());
        co_await Finished(
            Engine::TweenScale(_progressBarView->transform(), 1.0f, 0.75f).SetEase(Ease::Linear).SetLink(gameObject()));
    }
    SetBackdropShown(false);
    for (Engine::Component* part :
         std::initializer_list<Engine::Component*>{_rangUpText.Get(), _rangNameText.Get(), _continueButton.Get()})
        if (part) part->gameObject().SetActive(false);
}

}  // namespace Kestrum::Features::PlayerRank
