#pragma once
// The features that give models away rather than sell them (the daily marathon, the Christmas
// event) plug their action button into the selection here. The feature registers its link in
// ServicesProvider; the selection shows the button for a model of that unlock kind exactly when
// the link says so, and a press opens what the link opens. Without a link there is no button.
#include <cstdint>

namespace Kestrum::ApplicationState::LobbyState::Selection {

class IModelGiftButtonLink {
public:
    virtual ~IModelGiftButtonLink() = default;
    /// The feature's button is offered for the locked model `modelId`.
    virtual bool IsButtonShown(std::int32_t modelId) const = 0;
    /// The button was pressed for `modelId`: open the feature (its window or information).
    virtual void Open(std::int32_t modelId) = 0;
};

/// The daily marathon ("DailyRewards" models).
class IDailyRewardsButtonLink : public IModelGiftButtonLink {};
/// The Christmas event ("ChristmasEvent" models).
class IChristmasEventButtonLink : public IModelGiftButtonLink {};

}  // namespace Kestrum::ApplicationState::LobbyState::Selection
