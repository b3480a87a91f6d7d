/*
 * Drives the event button as a small state machine fed by the event service. Start hides the
 * optional parts, hooks up the button and lets ChooseState pick a state from the stored record.
 * The unlocked state listens to the service and to the current gift's countdown; a claim drops
 * those listeners and runs ChooseState again, so the view moves from gift to gift until none is
 * left. Presses are answered according to the current state.
 */
#include "lobby/events/ChristmasEventView.h"

#include "application/links/Links.h"
#include "application/localization/LocalizationManager.h"
#include "application/services/ServicesProvider.h"
#include "application/toolkit/CountdownTimer.h"
#include "application/toolkit/ProgressBarView.h"
#include "application/toolkit/TimerTextHelper.h"
#include "application/toolkit/TimerView.h"
#include "application/toolkit/TooltipView.h"
#include "application/windows/WindowService.h"
#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/christmas/ChristmasGiftHandler.h"
#include "meta/christmas/IChristmasEventService.h"

namespace Kestrum::ApplicationState::LobbyState::Events {

using Features::ChristmasEvent::IChristmasEventService;
using Infrastructure::Links::FindLink;

// A second view that awakes takes this pointer over; OnDestroy allows for that.
void ChristmasEventView::Awake() { _instance = this; }

void ChristmasEventView::Start() {
    _service = FindLink<IChristmasEventService>();
    // The parts start hidden, so the state chosen at the end has to switch on just what it needs.
    if (progressBarView) progressBarView->ToggleInstantly(false);
    if (timerView) timerView->Toggle(false);
    if (tooltipView) tooltipView->Init();
    SetNotification(false);
    SetPointer(false);
    // The handlers hold a checked reference, since an event can still fire after the view is gone.
    Engine::Ref<ChristmasEventView> self(this);
    if (mainButton)
        _clickSubscription = mainButton->onClick.Subscribe([self] {
            if (self) self->OnMainButton();
        });
    // Has to come last: it may show parts that were hidden above, or deactivate the whole object.
    ChooseState();
}

void ChristmasEventView::ChooseState() {
    const auto* stored = _service ? _service->Storage().GetValue().get() : nullptr;
    // A missing service or record counts as disabled, which lets the other two states use both
    // without checks. An unlocked event with each reward claimed ends up here too.
    if (!stored || !stored->IsFeatureEnabled || (stored->IsEventUnlocked && _service->IsAllRewardClaimed()))
        SetDisabled();
    else if (stored->IsEventUnlocked)
        SetUnlocked();
    else
        SetLocked();
}

void ChristmasEventView::SetDisabled() {
    _state = State::Disabled;
    DropHandlerListeners();
    gameObject().SetActive(false);
}

void ChristmasEventView::SetLocked() {
    _state = State::Locked;
    const auto& stored = *_service->Storage().GetValue();
    const int required = _service->Config().RequiredSetsToUnlockEvent;
    if (progressBarView) {
        progressBarView->ToggleInstantly(true);
        // The cast makes this a division of floats: 3 sets of 5 give 0.6, where whole numbers
        // would give 0. If nothing is required the bar is full, which also avoids dividing by
        // zero.
        progressBarView->SetValueInstant(required > 0 ? static_cast<float>(stored.CollectedSets) / required : 1.0f);
        progressBarView->SetText(Engine::Format("{0}/{1}", stored.CollectedSets, required));
    }
    if (background && lockSprite) background->SetSprite(lockSprite);
}

void ChristmasEventView::SetUnlocked() {
    _state = State::Unlocked;
    if (progressBarView) progressBarView->ToggleInstantly(false);
    if (background && unlockSprite) background->SetSprite(unlockSprite);
    if (timerView) timerView->Toggle(false);
    SetNotification(false);
    // Comes after the resets above, because it may switch the timer or the notification on again.
    ListenToHandler();
}

void ChristmasEventView::ListenToHandler() {
    // This runs again after a claim, so old subscriptions go first; otherwise handlers would pile
    // up.
    DropHandlerListeners();
    Engine::Ref<ChristmasEventView> self(this);
    // Subscribed before the handler is examined, so a claim is noticed in each branch below, even
    // without a handler.
    _claimedSubscription = _service->OnClaimed.Subscribe([self] {
        if (!self) return;
        self->DropHandlerListeners();
        self->ChooseState();
    });
    auto* handler = _service->GiftHandler();
    if (!handler) return;
    const bool firstOpenDone = _service->Storage().GetValue()->IsFirstOpenTutorialCompleted;
    // A gift that is ready needs no countdown, so this branch leaves before the timer is shown.
    if (handler->CanClaim()) {
        SetNotification(true);
        SetPointer(!firstOpenDone);
        return;
    }
    auto* countdown = handler->CountdownTimer();
    if (timerView) {
        timerView->Toggle(true);
        // Sets the first text at once; otherwise the label would be stale until the first tick.
        timerView->SetText(Toolkit::TimerTextHelper::GetTimerAsClockLocalizedWithChar(
            static_cast<double>(handler->RemainingSeconds())));
    }
    if (!countdown) return;
    _tickSubscription = countdown->OnTick.Subscribe([self](int left) {
        if (self && self->timerView)
            self->timerView->SetText(Toolkit::TimerTextHelper::GetTimerAsClockLocalizedWithChar(left));
    });
    _completedSubscription = countdown->OnCompleted.Subscribe([self] {
        if (!self || !self->_service) return;
        if (self->timerView) self->timerView->Toggle(false);
        // Asks the service again instead of capturing the handler, as the current gift may have
        // changed since the subscription.
        auto* current = self->_service->GiftHandler();
        self->SetNotification(current && current->CanClaim());
        self->SetPointer(!self->_service->Storage().GetValue()->IsFirstOpenTutorialCompleted);
    });
}

void ChristmasEventView::DropHandlerListeners() {
    if (!_service) return;
    if (_claimedSubscription) _service->OnClaimed.Unsubscribe(_claimedSubscription);
    if (auto* handler = _service->GiftHandler(); handler && handler->CountdownTimer()) {
        if (_tickSubscription) handler->CountdownTimer()->OnTick.Unsubscribe(_tickSubscription);
        if (_completedSubscription) handler->CountdownTimer()->OnCompleted.Unsubscribe(_completedSubscription);
    }
    // Zero stands for "not subscribed", so a second call finds nothing to remove.
    _claimedSubscription = _tickSubscription = _completedSubscription = 0;
}

void ChristmasEventView::SetNotification(bool on) {
    if (notifyContainer && notifyContainer->activeSelf() != on) notifyContainer->SetActive(on);
}

void ChristmasEventView::SetPointer(bool on) {
    if (firstOpenTutorial && firstOpenTutorial->activeSelf() != on) firstOpenTutorial->SetActive(on);
}

void ChristmasEventView::ShowTooltip() {
    if (!tooltipView || !_service) return;
    // With 5 sets required and 3 collected the tooltip says 2. With 7 collected the difference is
    // -2, and the text shows 0 instead.
    const int left = _service->Config().RequiredSetsToUnlockEvent - _service->Storage().GetValue()->CollectedSets;
    tooltipView->SetText(Engine::Format(Infrastructure::Localization::LocalizationManager::Localize("ui_xEventUnlock"),
                                        left > 0 ? left : 0));
    tooltipView->Show();
}

void ChristmasEventView::OpenInfo() {
    if (auto* windows =
            Infrastructure::Services::ServicesProvider::RequireService<Infrastructure::Windows::WindowService>(
                "ChristmasEventView"))
        windows->ShowWindow(Infrastructure::Windows::WindowType::ChristmasEventInfo);
}

void ChristmasEventView::OnMainButton() {
    if (_state == State::Locked) {
        ShowTooltip();
        return;
    }
    if (_state != State::Unlocked) return;
    OpenInfo();
    auto* handler = _service->GiftHandler();
    auto& stored = *_service->Storage().GetValue();
    // The first-open flag needs a gift that can be claimed, so a press during the countdown leaves
    // the pointer for later. It is saved straight away to outlast the session.
    if (handler && handler->CanClaim() && !stored.IsFirstOpenTutorialCompleted) {
        stored.IsFirstOpenTutorialCompleted = true;
        _service->Storage().Save();
        SetPointer(false);
    }
}

bool ChristmasEventView::TryOpenInfo() {
    // Reads the storage and not the button's state, so it follows the record even if the state was
    // chosen earlier.
    if (!_service || !_service->Storage().GetValue()->IsFeatureEnabled) return false;
    if (_service->Storage().GetValue()->IsEventUnlocked)
        OpenInfo();
    else
        ShowTooltip();
    return true;
}

void ChristmasEventView::OnDestroy() {
    DropHandlerListeners();
    if (mainButton && _clickSubscription) mainButton->onClick.Unsubscribe(_clickSubscription);
    _clickSubscription = 0;
    // Clears the pointer just when it is still this view's, so destroying an old view does not
    // erase a newer one.
    if (_instance == this) _instance = nullptr;
}

}  // namespace Kestrum::ApplicationState::LobbyState::Events
