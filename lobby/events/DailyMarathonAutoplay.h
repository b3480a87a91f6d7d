#pragma once
// Autoplay's visit to the daily marathon in the lobby: when a day can be claimed for free, it
// opens the window with the lobby's button (or takes the window the lobby opened on its own),
// presses the claim button and closes the window, all through the real input path.
#include "engine/core/Routine.h"

namespace Kestrum::ApplicationState::LobbyState::Events {

class DailyMarathonAutoplay {
public:
    /// Seconds the window is looked at before and after the claim.
    static constexpr float LookSeconds = 0.6f;

    /// Claims the day that is due, if any; ends at once when none is.
    static Engine::Routine ClaimDueDay();
};

}  // namespace Kestrum::ApplicationState::LobbyState::Events
