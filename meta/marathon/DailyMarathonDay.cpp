/*
 * Decides which of a day's two rewards is current and hands out the matching item and icon. The
 * choice starts from the claim state written by SetState, or from the player's items while the day
 * is unclaimed. RewardParameters and RewardIconModel share that one decision, so picture and item
 * agree.
 */
#include "meta/marathon/DailyMarathonDay.h"

#include "persistence/items/AmountParameter.h"
#include "persistence/items/IItemsManager.h"
#include "persistence/items/ItemIds.h"

namespace Kestrum::Features::Marathon {

DailyMarathonDay::DailyMarathonDay(std::int32_t dayNumber, ItemParameters reward, ItemEntity rewardEntity,
                                   std::optional<ItemParameters> altReward, std::optional<ItemEntity> altRewardEntity,
                                   ImageReferenceModel rewardIcon, ImageReferenceModel altRewardIcon,
                                   const Infrastructure::Items::IItemsManager& items)
    : dayNumber(dayNumber),
      reward(std::move(reward)),
      rewardParameter(std::move(rewardEntity)),
      altReward(std::move(altReward)),
      altRewardParameter(std::move(altRewardEntity)),
      rewardIcon(std::move(rewardIcon)),
      altRewardIcon(std::move(altRewardIcon)),
      _items(items) {}

bool DailyMarathonDay::GivesAlternative() const {
    // Counted items (coins, gems) add up however many the player holds; only a model can be owned already.
    const bool counted =
        reward.Id == Infrastructure::Items::ItemIds::Coins ||
        reward.Get<Infrastructure::Items::AmountParameter>(Infrastructure::Items::ItemParameterType::Amount);
    return !counted && _items.HasItem(reward.Id);
}

bool DailyMarathonDay::ShowsAlternative() const {
    // After a claim the stored result decides, not the items. If a model was just given as the
    // main reward, HasItem is now true, and asking GivesAlternative again would switch the day to
    // the alternative.
    const bool alternative = isRewarded ? !mainRewardReceived : GivesAlternative();
    return alternative && altRewardParameter.has_value();
}

const DailyMarathonDay::ItemEntity& DailyMarathonDay::RewardParameters() const {
    return ShowsAlternative() ? *altRewardParameter : rewardParameter;
}

const DailyMarathonDay::ImageReferenceModel& DailyMarathonDay::RewardIconModel() const {
    return ShowsAlternative() ? altRewardIcon : rewardIcon;
}

void DailyMarathonDay::SetState(bool rewarded, bool focused, bool mainReceived) {
    // All three fields are written before the event, so a listener reads one consistent state.
    isRewarded = rewarded;
    isFocused = focused;
    mainRewardReceived = mainReceived;
    OnUpdated.Raise();
}

}  // namespace Kestrum::Features::Marathon
