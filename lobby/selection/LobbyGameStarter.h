#pragma once
// Starting the selected model from the lobby, as every selection layout does it: the internet
// check, an interstitial when one is due, the "Start_model" event, the lobby tutorial marked
// complete and the game scene loaded.
namespace Kestrum::ApplicationState::LobbyState::Selection {

class LobbyGameStarter {
public:
    /// Starts the game (`rebuild`: the model is being built again, as the start event tells);
    /// without internet while offline play is not allowed, shows the no-internet notice instead
    /// and answers false.
    static bool StartGame(bool rebuild = false);
    /// Clears the selected model's building state (not completed, no bricks, rebuilt, time 0) and
    /// starts it as a rebuild: no internet check and no interstitial.
    static void RebuildSelectedModel();

private:
    static void LoadGame(bool rebuild);
};

}  // namespace Kestrum::ApplicationState::LobbyState::Selection
