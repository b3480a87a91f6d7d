/*
 * Lists the stored gifts as a row of views and runs one action from two buttons. OnShow builds the
 * views and subscribes, and RefreshButtons then matches the label, wiggle and tutorial pointer to
 * CanClaim; the countdown's completion calls it again, so an open window switches from closing to
 * claiming. Pressing while a gift is ready opens the reward window, where the gift is really
 * claimed. OnHide releases the subscriptions, animations and views, so that the next OnShow starts
 * from an empty list.
 */
#include "meta/christmas/ChristmasEventInfoPopUp.h"

#include "application/links/Links.h"
#include "application/localization/LocalizationManager.h"
#include "application/services/ServicesProvider.h"
#include "application/toolkit/AnimationsHelper.h"
#include "application/toolkit/CountdownTimer.h"
#include "application/windows/WindowService.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/christmas/ChristmasEventGiftView.h"
#include "meta/christmas/ChristmasGiftHandler.h"
#include "meta/christmas/IChristmasEventService.h"

namespace Kestrum::Features::ChristmasEvent {

using Infrastructure::Links::FindLink;

// Copies the base and the settings; the service, views, subscriptions and sequences belong to one
// shown window and start empty in the copy.
ChristmasEventInfoPopUp::ChristmasEventInfoPopUp(const ChristmasEventInfoPopUp& other)
    : BaseWindow(other), ChristmasEventInfoPopUpSettings(other) {}

void ChristmasEventInfoPopUp::VisitReferences(Engine::ReferenceVisitor& references) {
    BaseWindow::VisitReferences(references);
    references(bgButton, mainButton, mainButtonText, giftContainer, claimTutorial);
}

bool ChristmasEventInfoPopUp::CanClaim() const {
    auto* handler = _service ? _service->GiftHandler() : nullptr;
    return handler && handler->CanClaim();
}

void ChristmasEventInfoPopUp::OnShow() {
    _service = FindLink<IChristmasEventService>();
    if (!_service) return;
    auto* handler = _service->GiftHandler();
    const auto& gifts = _service->Storage().GetValue()->Gifts;
    // The row spans the gaps between views, not the views themselves. The size is unsigned, so an
    // empty list needs its own case or 0 - 1 would wrap to a huge number.
    const float width = giftSpacing * static_cast<float>(gifts.size() > 0 ? gifts.size() - 1 : 0);
    for (std::size_t i = 0; i < gifts.size(); ++i) {
        if (!giftViewTemplate || !giftContainer) break;
        auto* view = Engine::InstantiateAs<ChristmasEventGiftView>(*giftViewTemplate, &giftContainer->transform());
        if (!view) continue;
        auto& rect = Engine::RectTransform::Of(view->gameObject());
        // Centres the row on x = 0: three gifts at a spacing of 250 give a width of 500 and
        // offsets of -250, 0 and 250.
        rect.SetAnchoredPosition({giftSpacing * static_cast<float>(i) - width / 2.0f, 0.0f});
        view->gameObject().SetActive(true);
        const auto& gift = gifts[i];
        // The handler's gift counts as in play until its stored entry is marked claimed; a claimed
        // entry wins over the handler.
        const bool inPlay = handler && handler->GiftConfig().Id == gift.Id && !gift.IsClaimed;
        const auto state = gift.IsClaimed ? ChristmasEventGiftView::State::Claimed
                           : inPlay       ? ChristmasEventGiftView::State::Active
                                          : ChristmasEventGiftView::State::Unclaimed;
        view->SetUp(state, gift.Id, gift.Order, inPlay ? handler : nullptr);
        _giftViews.emplace_back(view);
    }
    Engine::Ref<ChristmasEventInfoPopUp> self(this);
    // Needed only while the gift is still waiting; once it can be claimed, the RefreshButtons call
    // below already shows that.
    if (handler && !handler->CanClaim() && handler->CountdownTimer())
        _completed = handler->CountdownTimer()->OnCompleted.Subscribe([self] {
            if (self) self->RefreshButtons();
        });
    if (bgButton)
        _bgClick = bgButton->onClick.Subscribe([self] {
            if (self) self->OnMainPressed();
        });
    if (mainButton)
        _mainClick = mainButton->onClick.Subscribe([self] {
            if (self) self->OnMainPressed();
        });
    RefreshButtons();
}

void ChristmasEventInfoPopUp::RefreshButtons() {
    const bool claim = CanClaim();
    if (mainButtonText)
        mainButtonText->SetText(
            Infrastructure::Localization::LocalizationManager::Localize(claim ? "ui_claim" : "ui_ok"));
    // This method can run twice in one showing, so the earlier wiggle is stopped before a new one
    // may start.
    _wiggle.Kill();
    if (claim && mainButton) _wiggle = Toolkit::AnimationsHelper::PlayWiggle(mainButton->transform(), 0.7f, true);
    // The pointer shows until the player has once pressed to claim, which Claim stores.
    const bool pointer = claim && _service && !_service->Storage().GetValue()->IsClaimTutorialCompleted;
    if (claimTutorial) {
        claimTutorial->SetActive(pointer);
        _pointerBounce.Kill();
        if (pointer)
            _pointerBounce = Toolkit::AnimationsHelper::PlayBounce(claimTutorial->transform(), 1.8f, 0.1f, true);
    }
}

void ChristmasEventInfoPopUp::OnMainPressed() {
    if (CanClaim())
        Claim();
    else
        Close();
}

// Relies on OnMainPressed having checked CanClaim, which also proves _service is set. The stored
// tutorial flag is saved only when it changes.
void ChristmasEventInfoPopUp::Claim() {
    auto& stored = *_service->Storage().GetValue();
    if (!stored.IsClaimTutorialCompleted) {
        stored.IsClaimTutorialCompleted = true;
        _service->Storage().Save();
    }
    if (auto* windows =
            Infrastructure::Services::ServicesProvider::RequireService<Infrastructure::Windows::WindowService>(
                "ChristmasEventInfoPopUp"))
        windows->ShowWindow(Infrastructure::Windows::WindowType::ChristmasEventReward);
    Close();
}

// Skips views whose reference has gone empty, so the result may be shorter than the stored list
// and its indices may not match the gifts.
std::vector<ChristmasEventGiftView*> ChristmasEventInfoPopUp::GiftViews() const {
    std::vector<ChristmasEventGiftView*> views;
    for (const auto& view : _giftViews)
        if (view) views.push_back(view.Get());
    return views;
}

void ChristmasEventInfoPopUp::DropButtons() {
    if (bgButton && _bgClick) bgButton->onClick.Unsubscribe(_bgClick);
    if (mainButton && _mainClick) mainButton->onClick.Unsubscribe(_mainClick);
    if (auto* handler = _service ? _service->GiftHandler() : nullptr;
        handler && handler->CountdownTimer() && _completed)
        handler->CountdownTimer()->OnCompleted.Unsubscribe(_completed);
    // Zero marks the ids as released, so a second call unsubscribes nothing.
    _bgClick = _mainClick = _completed = 0;
}

void ChristmasEventInfoPopUp::OnHide() {
    DropButtons();
    _wiggle.Kill();
    _pointerBounce.Kill();
    for (auto& view : _giftViews)
        if (view) Engine::Destroy(&view->gameObject());
    _giftViews.clear();
}

}  // namespace Kestrum::Features::ChristmasEvent
