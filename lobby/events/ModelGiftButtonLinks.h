#pragma once
// The daily marathon's and the Christmas event's side of the selection's action button for the
// models they give away: whether the button is offered, and what a press opens.
#include <cstdint>

#include "lobby/selection/ModelGiftButtonLinks.h"

namespace Kestrum::ApplicationState::LobbyState::Events {

class DailyRewardsButtonLink final : public Selection::IDailyRewardsButtonLink {
public:
    /// While the newbee marathon can still be played.
    bool IsButtonShown(std::int32_t modelId) const override;
    /// The marathon window (once the lobby tutorial is complete).
    void Open(std::int32_t modelId) override;
};

class ChristmasEventButtonLink final : public Selection::IChristmasEventButtonLink {
public:
    /// While the event is on for the player and has gifts left.
    bool IsButtonShown(std::int32_t modelId) const override;
    /// The info window when unlocked, else the unlock tooltip of the lobby's event button.
    void Open(std::int32_t modelId) override;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Events
