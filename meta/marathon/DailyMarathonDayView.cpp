/*
 * Draws one marathon day and passes clicks on. Bind attaches the view to a day and its button, and
 * each OnUpdated of that day runs Refresh, which reads everything anew from the day. Release
 * undoes both subscriptions and must run while the bound day still exists, because the view keeps
 * a plain pointer to it.
 */
#include "meta/marathon/DailyMarathonDayView.h"

#include <string>

#include "application/localization/LocalizationManager.h"
#include "application/localization/LocalizeText.h"
#include "application/toolkit/ResourceSprites.h"
#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/marathon/DailyMarathonDay.h"
#include "persistence/itementities/AmountParameterComponent.h"
#include "persistence/items/ItemIds.h"

namespace Kestrum::Features::Marathon {

using Infrastructure::Items::ItemIds;

// Only the component base and the settings are copied. The bound day and subscription ids start
// empty, so destroying a copy can't remove the original's subscriptions.
DailyMarathonDayView::DailyMarathonDayView(const DailyMarathonDayView& other)
    : Engine::Component(other), DailyMarathonDayViewSettings(other) {}

void DailyMarathonDayView::VisitReferences(Engine::ReferenceVisitor& references) {
    references(_dayLabel, _focused, _rewarded, _button, _nameLabel, _amountLabel, _icon, _coinPicture, _gemPicture);
}

void DailyMarathonDayView::Bind(DailyMarathonDay& day) {
    // Dropping the former day first keeps a rebound view from reacting to two days or raising
    // Clicked twice.
    Release();
    _day = &day;
    Engine::Ref<DailyMarathonDayView> self(this);
    _daySubscription = day.OnUpdated.Subscribe([self] {
        if (self) self->Refresh();
    });
    if (_button)
        _clickSubscription = _button->onClick.Subscribe([self] {
            if (self) self->Clicked.Raise(*self);
        });
    Refresh();
}

void DailyMarathonDayView::Release() {
    if (_day && _daySubscription) _day->OnUpdated.Unsubscribe(_daySubscription);
    if (_button && _clickSubscription) _button->onClick.Unsubscribe(_clickSubscription);
    _daySubscription = _clickSubscription = 0;
    _day = nullptr;
}

void DailyMarathonDayView::Refresh() {
    if (!_day) return;
    if (_focused) _focused->SetActive(_day->isFocused);
    if (_rewarded) _rewarded->SetActive(_day->isRewarded);
    if (_button) _button->SetInteractable(_day->isFocused);
    const auto& reward = _day->RewardParameters();
    const bool counted = reward.Id == ItemIds::Coins || reward.Id == ItemIds::Gems;
    if (_amountLabel) {
        _amountLabel->gameObject().SetActive(counted);
        // A reward without an amount component gives 0; the label is hidden for models anyway.
        auto* amount = reward.GetComponent<Infrastructure::ItemEntities::AmountParameterComponent>();
        _amountLabel->SetText(std::to_string(amount ? amount->Get() : 0));
    }
    if (_nameLabel) {
        _nameLabel->gameObject().SetActive(!counted);
        if (!counted) _nameLabel->Localize("item_name_model_" + std::to_string(reward.Id));
    }
    if (_coinPicture) _coinPicture->SetActive(reward.Id == ItemIds::Coins);
    if (_gemPicture) _gemPicture->SetActive(reward.Id == ItemIds::Gems);
    if (_icon) {
        const auto& icon = _day->RewardIconModel();
        // Label "cars" with asset "red" loads "cars/red"; an empty label loads "red". Counted
        // rewards and failed loads both leave a null sprite, which hides the icon.
        auto sprite =
            counted ? nullptr
                    : Toolkit::ResourceSprites::Load(icon.Label.empty() ? icon.Asset : icon.Label + "/" + icon.Asset);
        _icon->gameObject().SetActive(sprite != nullptr);
        if (sprite) _icon->SetSprite(sprite);
    }
    // Day numbers start at 0, so day 0 is shown as 1.
    if (_dayLabel)
        _dayLabel->SetText(Engine::Format(
            "{0} {1}", Infrastructure::Localization::LocalizationManager::Localize("ui_day"), _day->dayNumber + 1));
}

}  // namespace Kestrum::Features::Marathon
