/*
 * Shows one marathon and turns clicks into claims. OnShow finds the marathon, binds a view to each
 * day it can and subscribes to the marathon and the buttons. Claims go to the marathon, whose
 * OnUpdated brings control back to Refresh; Update handles the passing of time between such
 * events. OnHide takes everything down again, and its order matters because unsubscribing needs
 * the views and the marathon.
 */
#include "meta/marathon/DailyMarathonWindow.h"

#include "application/links/Links.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/marathon/DailyMarathonDayView.h"
#include "meta/marathon/DailyMarathonManager.h"

namespace Kestrum::Features::Marathon {

// The marathon, day views and subscription ids belong to one showing, so a copy starts without
// them.
DailyMarathonWindow::DailyMarathonWindow(const DailyMarathonWindow& other)
    : BaseWindow(other), DailyMarathonWindowSettings(other) {}

void DailyMarathonWindow::VisitReferences(Engine::ReferenceVisitor& references) {
    BaseWindow::VisitReferences(references);
    references(_container, _lastRewardDayView, _claimButton, _claimAdButton, _cooldownObject, _cooldownLabel,
               _allrewardsReceived, closeButton);
}

void DailyMarathonWindow::OnShow() {
    auto* manager = Infrastructure::Links::FindLink<DailyMarathonManager>();
    _marathon = manager ? manager->GetMarathonById(marathonId) : nullptr;
    if (!_marathon) {
        Engine::Log::Error("[DailyMarathonWindow] There is no marathon {0}", marathonId);
        return;
    }
    Engine::Ref<DailyMarathonWindow> self(this);
    const auto& days = _marathon->MarathonRewards();
    for (std::size_t i = 0; i < days.size(); ++i) {
        DailyMarathonDayView* view = nullptr;
        // With 7 days, indexes 0 to 5 get copies of the template and index 6 uses the large view
        // already in the window.
        if (i + 1 == days.size()) {
            view = _lastRewardDayView.Get();
        } else if (_collectionViewTemplate && _container) {
            view = Engine::InstantiateAs<DailyMarathonDayView>(*_collectionViewTemplate, &_container->transform());
            if (view) PlaceInGrid(*view, static_cast<int>(i));
        }
        // Skipping here adds to neither list, so _dayViews and _dayClicks stay paired by position,
        // as Unsubscribe requires.
        if (!view) continue;
        view->Bind(*days[i]);
        _dayClicks.push_back(view->Clicked.Subscribe([self](DailyMarathonDayView& clicked) {
            if (self) self->OnDayClicked(clicked);
        }));
        _dayViews.emplace_back(view);
    }
    _marathonSubscription = _marathon->OnUpdated.Subscribe([self](DailyMarathon&) {
        if (self) self->Refresh();
    });
    if (_claimButton)
        _claimSubscription = _claimButton->onClick.Subscribe([self] {
            if (self && self->_marathon) self->_marathon->ClaimReward(false);
        });
    if (_claimAdButton)
        _claimAdSubscription = _claimAdButton->onClick.Subscribe([self] {
            if (self && self->_marathon) self->_marathon->ClaimByAdReward();
        });
    if (closeButton)
        _closeSubscription = closeButton->onClick.Subscribe([self] {
            if (self) self->Close();
        });
    // No event has been raised yet, so the parts are set to the current state by hand.
    Refresh();
    _initialised = true;
}

void DailyMarathonWindow::PlaceInGrid(DailyMarathonDayView& view, int index) const {
    auto& rect = Engine::RectTransform::Of(view.gameObject());
    // A column count of zero or less becomes 1, which avoids a division by zero below.
    const int perRow = columns > 0 ? columns : 1;
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetSizeDelta(cellSize);
    // With the default sizes and 3 columns, index 4 is column 1, row 1: x = 270 + 20 = 290 and y =
    // -(330 + 24) = -354. Anchors and pivot are at the top left, so negative y goes down.
    rect.SetAnchoredPosition({static_cast<float>(index % perRow) * (cellSize.x + spacing.x),
                              -static_cast<float>(index / perRow) * (cellSize.y + spacing.y)});
    view.gameObject().SetActive(true);
}

void DailyMarathonWindow::Refresh() {
    if (!_marathon) return;
    const bool free = _marathon->IsRewardAvailable();
    // A free claim hides the video offer, and the cooldown needs both to be false, so at most one
    // of these three parts is visible.
    const bool video = !free && _marathon->IsRewardByAdAvailable();
    const bool all = _marathon->AllRewardsReceived();
    if (_claimButton) _claimButton->gameObject().SetActive(free);
    if (_claimAdButton) _claimAdButton->gameObject().SetActive(video);
    if (_cooldownObject) _cooldownObject->SetActive(!free && !video && !all);
    if (_cooldownLabel) _cooldownLabel->SetText(_marathon->TimeUntilResetLocalized());
    if (_allrewardsReceived) _allrewardsReceived->SetActive(all);
}

void DailyMarathonWindow::Update() {
    BaseWindow::Update();
    if (!_initialised || !_marathon) return;
    const bool cooldownShown = _cooldownObject && _cooldownObject->activeSelf();
    if (!cooldownShown && _marathon->IsRewardAvailable()) return;
    // When a displayed cooldown runs out, Refresh swaps it for the part that now applies. Until
    // then only the label's text changes.
    if (_marathon->TimeUntilReset() <= 0)
        Refresh();
    else if (_cooldownLabel)
        _cooldownLabel->SetText(_marathon->TimeUntilResetLocalized());
}

void DailyMarathonWindow::OnDayClicked(DailyMarathonDayView& view) {
    auto* day = view.Day();
    // Day() is null once a view is released. Comparing with CurrentDay as well as the focus mark
    // stops a claim through a view that doesn't show the marathon's current day.
    if (!_marathon || !day || !day->isFocused || day->dayNumber != _marathon->CurrentDay()) return;
    if (_marathon->IsRewardAvailable())
        _marathon->ClaimReward(false);
    else if (_marathon->IsRewardByAdAvailable())
        _marathon->ClaimByAdReward();
}

std::vector<DailyMarathonDayView*> DailyMarathonWindow::DayViews() const {
    std::vector<DailyMarathonDayView*> views;
    // Destroyed views are dropped, so a position in the result need not equal a day number.
    for (const auto& view : _dayViews)
        if (view) views.push_back(view.Get());
    return views;
}

void DailyMarathonWindow::Unsubscribe() {
    for (std::size_t i = 0; i < _dayViews.size() && i < _dayClicks.size(); ++i)
        if (_dayViews[i]) _dayViews[i]->Clicked.Unsubscribe(_dayClicks[i]);
    if (_marathon && _marathonSubscription) _marathon->OnUpdated.Unsubscribe(_marathonSubscription);
    if (_claimButton && _claimSubscription) _claimButton->onClick.Unsubscribe(_claimSubscription);
    if (_claimAdButton && _claimAdSubscription) _claimAdButton->onClick.Unsubscribe(_claimAdSubscription);
    if (closeButton && _closeSubscription) closeButton->onClick.Unsubscribe(_closeSubscription);
    // Clearing the ids makes a second call harmless.
    _dayClicks.clear();
    _marathonSubscription = _claimSubscription = _claimAdSubscription = _closeSubscription = 0;
}

void DailyMarathonWindow::OnHide() {
    Unsubscribe();
    for (auto& view : _dayViews) {
        if (!view) continue;
        view->Release();
        // Template copies are destroyed, while the last day's view is part of the window and is
        // only released, ready for the next showing.
        if (view.Get() != _lastRewardDayView.Get()) Engine::Destroy(&view->gameObject());
    }
    _dayViews.clear();
    _initialised = false;
    _marathon = nullptr;
}

}  // namespace Kestrum::Features::Marathon
