#pragma once
// What the model selection asks for when the selected model is given away by the daily marathon
// or the seasonal event (its action button's DailyRewards and ChristmasEvent states).
namespace Kestrum::ApplicationState::LobbyState::Events {

class LobbyEventWindows {
public:
    /// Opens the daily marathon window (once the lobby tutorial is complete); answers whether it opened.
    static bool TryOpenDailyRewards();
    /// While the event is on: its info window when unlocked, else the unlock tooltip of its lobby
    /// button. Answers false when the event is off for the player.
    static bool TryOpenChristmasEvent();
};

}  // namespace Kestrum::ApplicationState::LobbyState::Events
