/*
 * Leads from the end of play to the reward panel. StartEndGame prepares the interface, timer,
 * preview and view at once, then leaves the timed part to EndGameRoutine, which widens the camera
 * before it starts the particles, the panel and its animator. A watched video comes back through
 * the view's event and is passed on to the game controller.
 */
#include "game/complete/CompleteGameController.h"

#include "application/toolkit/PreviewRotation.h"
#include "application/toolkit/UiTweens.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "game/complete/CompleteGameView.h"
#include "game/complete/CompleteGameViewAnimator.h"
#include "game/controller/GameController.h"
#include "game/ui/GameUIController.h"
#include "game/ui/TimerComponent.h"

namespace Kestrum::ApplicationState::GameState::Complete {

void CompleteGameController::Awake() { _instance = this; }

void CompleteGameController::OnDestroy() {
    if (view && _viewedSubscription) view->OnAdvertisementViewed.Unsubscribe(_viewedSubscription);
    // Cleared only while it still points here, so a newer controller that has registered itself
    // stays reachable.
    if (_instance.Get() == this) _instance = nullptr;
}

void CompleteGameController::StartEndGame(int rewardValue, bool showDoubleRewardValue, bool isNewRecord) {
    // The flag is not reset here: one controller runs the ending once, and a repeated call changes
    // nothing.
    if (_started) {
        Engine::Log::Warning("[CompleteGameController] The completion screen is already showing");
        return;
    }
    _started = true;
    // Kept in a member because the routine reads it after the widening.
    showDoubleReward = showDoubleRewardValue;

    if (auto* gameUi = UI::GameUIController::Instance()) gameUi->ToggleGameView(false, true);
    if (timer) {
        timer->StopTimer();
        timer->SetEndgameTimer();
    }
    if (previewRotation) {
        previewRotation->SetEnabled(true);
        previewRotation->EnableAutoRotate(AutoRotateDelay);
    }
    if (view) {
        view->gameObject().SetActive(true);
        view->CheckIsNewRecord(isNewRecord);
        Engine::Ref<CompleteGameController> self(this);
        _viewedSubscription = view->OnAdvertisementViewed.Subscribe([self] {
            if (self) self->OnAdvertisementViewed();
        });
        // The amount must be in the view before the animator starts the count-up, which takes it
        // from there.
        view->UpdateRewardAmount(rewardValue);
    }
    StartRoutine(EndGameRoutine());
}

Engine::Routine CompleteGameController::EndGameRoutine() {
    // The model view widens to the whole screen.
    if (modelZoneCamera) {
        Engine::Camera& camera = *modelZoneCamera;
        Engine::Rect wide = camera.rect();
        wide.height = 1.0f;
        wide.y = 0.0f;
        auto sequence = Engine::Sequence::Create();
        sequence.Append(Toolkit::TweenRect(camera, wide, WidenDuration))
            .Join(Toolkit::TweenFieldOfView(camera, WideFieldOfView, WidenDuration))
            .SetEase(Engine::Ease::InSine)
            .SetLink(gameObject());
        // A killed sequence ends the wait as well; otherwise the routine would hang before the
        // reward appears.
        auto widened = [sequence] { return !sequence.IsActive() || sequence.IsComplete(); };
        co_await Engine::WaitUntil(widened);
    }
    for (auto& particles : endGameParticles)
        if (particles) particles->Play();
    // The containers are activated first, then the animator scales their contents in.
    if (view) view->ShowReward(showDoubleReward);
    if (viewAnimator) viewAnimator->StartAnimation(showDoubleReward);
}

void CompleteGameController::UpdateMergedRewardAmount(int amount) {
    if (view) view->UpdateMergedRewardAmount(amount);
}

void CompleteGameController::OnAdvertisementViewed() {
    if (auto* game = Controller::GameController::Instance()) game->AdvertisementViewed();
}

}  // namespace Kestrum::ApplicationState::GameState::Complete
