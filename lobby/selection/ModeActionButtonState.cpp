/*
 * Gives the states of the action button under the shelves readable names, with the bare number for
 * a value outside the enum, such as the skipped 6.
 */
#include "lobby/selection/ModeActionButtonState.h"

namespace Kestrum::ApplicationState::LobbyState::Selection {

// A state added to the enum needs its own case here, or it prints as a number.
std::string ToString(ModeActionButtonState state) {
    switch (state) {
        case ModeActionButtonState::None: return "None";
        case ModeActionButtonState::Buy: return "Buy";
        case ModeActionButtonState::BuyForAds: return "BuyForAds";
        case ModeActionButtonState::Play: return "Play";
        case ModeActionButtonState::Continue: return "Continue";
        case ModeActionButtonState::Rebuild: return "Rebuild";
        case ModeActionButtonState::DailyRewards: return "DailyRewards";
        case ModeActionButtonState::ChristmasEvent: return "ChristmasEvent";
    }
    return std::to_string(static_cast<std::int32_t>(state));
}

}  // namespace Kestrum::ApplicationState::LobbyState::Selection
