#pragma once
// The steps the lobby's development scenes share: a player past both lobby tutorials starts the
// game, and a showcase acts once the lobby has been on screen for a moment.

namespace Kestrum::Dev {

/// Frames the lobby shows before a showcase opens its screen or window.
inline constexpr int ShowcaseFramesInLobby = 90;

/// Stores both lobby tutorials as done (no pointing finger over the picture) and runs the start sequence.
void StartPastTheLobbyTutorials();

/// Counts the frames the lobby has been the current scene in `lobbyFrames`; true once it has shown
/// for `ShowcaseFramesInLobby` of them.
bool LobbyShownLongEnough(int& lobbyFrames);

}  // namespace Kestrum::Dev
