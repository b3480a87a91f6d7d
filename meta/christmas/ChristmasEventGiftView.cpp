/*
 * Draws one gift of the chain in one of three states and, for the active one, follows the
 * handler's countdown. SetUp may be called again on the same view: it first drops the old
 * subscriptions and animations, then sets every visual from the new state. Only the active state
 * goes on to start animations and, while the gift can't be claimed yet, to show the timer.
 */
#include "meta/christmas/ChristmasEventGiftView.h"

#include <string>

#include "application/toolkit/AnimationsHelper.h"
#include "application/toolkit/CountdownTimer.h"
#include "application/toolkit/ResourceSprites.h"
#include "application/toolkit/TimerTextHelper.h"
#include "application/toolkit/TimerView.h"
#include "application/toolkit/UiKit.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/christmas/ChristmasGiftHandler.h"

namespace Kestrum::Features::ChristmasEvent {

using Toolkit::UiKit::Hex;

namespace {
const glm::vec4 UnclaimedBG = Hex(0xE3E8F2);
const glm::vec4 ActiveBG = Hex(0xFFE7A3);
const glm::vec4 ClaimedBG = Hex(0xD9F2DF);
const glm::vec4 GiftIconDisabled = Hex(0xB7BECD);
const glm::vec4 GiftIconEnabled = Hex(0xE53950);
}  // namespace

// Copies the settings alone: the handler, subscription ids and sequences start empty, so a copy
// can't cancel what the original listens to.
ChristmasEventGiftView::ChristmasEventGiftView(const ChristmasEventGiftView& other)
    : Engine::Component(other), ChristmasEventGiftViewSettings(other) {}

void ChristmasEventGiftView::VisitReferences(Engine::ReferenceVisitor& references) {
    references(shine, timerView, backgroundImage, rewardImage, unclaimedContainer, giftImage, markTransform,
               orderLabel);
}

void ChristmasEventGiftView::SetUp(State state, std::int32_t giftId, std::int32_t order,
                                   ChristmasGiftHandler* handler) {
    // Must come before _handler is replaced, since the old handler's countdown is where the old
    // ids are unsubscribed.
    StopListening();
    _state = state;
    _handler = state == State::Active ? handler : nullptr;
    const bool claimed = state == State::Claimed;
    const bool active = state == State::Active;
    if (backgroundImage) backgroundImage->SetColor(claimed ? ClaimedBG : active ? ActiveBG : UnclaimedBG);
    if (orderLabel) orderLabel->SetText(std::to_string(order));
    if (unclaimedContainer) unclaimedContainer->SetActive(!claimed);
    if (giftImage) giftImage->SetColor(active ? GiftIconEnabled : GiftIconDisabled);
    if (rewardImage) {
        auto sprite = claimed ? Toolkit::ResourceSprites::Load("ItemsIcons/" + std::to_string(giftId)) : nullptr;
        if (claimed && !sprite) Engine::Log::Error("[ChristmasEventGiftView] Gift {0} has no model picture", giftId);
        // A claimed gift without a picture hides the image, so the template's own sprite doesn't
        // show in its place.
        rewardImage->gameObject().SetActive(sprite != nullptr);
        if (sprite) rewardImage->SetSprite(sprite);
    }
    if (shine) shine->SetActive(active);
    if (markTransform) markTransform->SetActive(active);
    if (timerView) timerView->Toggle(false);
    if (!active) return;
    if (unclaimedContainer)
        _jump = Toolkit::AnimationsHelper::PlayWiggleJump(unclaimedContainer->transform(), 2.0f, 1.0f, true);
    if (markTransform)
        _markBounce = Toolkit::AnimationsHelper::PlayBounce(markTransform->transform(), 1.5f, 0.2f, true);
    // A gift that is ready to claim keeps the timer hidden by the reset above.
    if (!_handler || _handler->CanClaim() || !timerView) return;
    timerView->Toggle(true);
    // Sets the text now, so the label isn't stale until the first tick arrives.
    timerView->SetText(
        Toolkit::TimerTextHelper::GetTimerAsClockLocalizedWithChar(static_cast<double>(_handler->RemainingSeconds())));
    if (auto* countdown = _handler->CountdownTimer()) {
        // The callbacks test this reference before touching the view, in case it is gone when the
        // countdown fires.
        Engine::Ref<ChristmasEventGiftView> self(this);
        _tick = countdown->OnTick.Subscribe([self](int left) {
            if (self && self->timerView)
                self->timerView->SetText(Toolkit::TimerTextHelper::GetTimerAsClockLocalizedWithChar(left));
        });
        _completed = countdown->OnCompleted.Subscribe([self] {
            if (self && self->timerView) self->timerView->Toggle(false);
        });
    }
}

// Undoes what SetUp started. An id of 0 stands for no subscription, and clearing the ids and
// handler lets SetUp and OnDestroy both call this in any order.
void ChristmasEventGiftView::StopListening() {
    _jump.Kill();
    _markBounce.Kill();
    if (_handler && _handler->CountdownTimer()) {
        if (_tick) _handler->CountdownTimer()->OnTick.Unsubscribe(_tick);
        if (_completed) _handler->CountdownTimer()->OnCompleted.Unsubscribe(_completed);
    }
    _tick = _completed = 0;
    _handler = nullptr;
}

void ChristmasEventGiftView::OnDestroy() { StopListening(); }

}  // namespace Kestrum::Features::ChristmasEvent
