#pragma once
#include <cstdint>
#include <string>

namespace Kestrum::ApplicationState::LobbyState::Selection {

/// What the action button under the shelves does with the selected model.
enum class ModeActionButtonState : std::int32_t {
    None = 0,
    Buy = 1,
    BuyForAds = 2,
    Play = 3,
    Continue = 4,
    Rebuild = 5,
    DailyRewards = 7,
    ChristmasEvent = 8
};

std::string ToString(ModeActionButtonState state);

}  // namespace Kestrum::ApplicationState::LobbyState::Selection
