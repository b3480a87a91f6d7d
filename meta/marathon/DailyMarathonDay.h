#pragma once
// One day of a marathon's ladder: its reward (and the alternative given instead when the player
// already owns the main one), their icons and the day's state.
#include <cstdint>
#include <optional>

#include "application/assets/ImageReferenceModel.h"
#include "engine/core/Event.h"
#include "persistence/itementities/ItemEntity.h"
#include "persistence/items/ItemParameters.h"

namespace Kestrum::Infrastructure::Items {
class IItemsManager;
}

namespace Kestrum::Features::Marathon {

class DailyMarathonDay {
public:
    using ItemEntity = Infrastructure::ItemEntities::ItemEntity;
    using ItemParameters = Infrastructure::Items::ItemParameters;
    using ImageReferenceModel = Infrastructure::Assets::ImageReferenceModel;

    DailyMarathonDay(std::int32_t dayNumber, ItemParameters reward, ItemEntity rewardEntity,
                     std::optional<ItemParameters> altReward, std::optional<ItemEntity> altRewardEntity,
                     ImageReferenceModel rewardIcon, ImageReferenceModel altRewardIcon,
                     const Infrastructure::Items::IItemsManager& items);

    std::int32_t dayNumber;
    ItemParameters reward;
    ItemEntity rewardParameter;
    /// Only when the day has an alternative configured.
    std::optional<ItemParameters> altReward;
    std::optional<ItemEntity> altRewardParameter;
    ImageReferenceModel rewardIcon;
    ImageReferenceModel altRewardIcon;
    /// The next day to claim.
    bool isFocused = false;
    bool isRewarded = false;
    bool mainRewardReceived = true;
    Engine::Event<> OnUpdated;

    /// Claiming now would give the alternative: the main reward is a model the player owns already.
    bool GivesAlternative() const;
    /// The reward to show: before the claim the one a claim would give, after it the one given.
    const ItemEntity& RewardParameters() const;
    const ImageReferenceModel& RewardIconModel() const;
    /// Sets the state and raises OnUpdated.
    void SetState(bool rewarded, bool focused, bool mainReceived);

private:
    bool ShowsAlternative() const;

    const Infrastructure::Items::IItemsManager& _items;
};

}  // namespace Kestrum::Features::Marathon
