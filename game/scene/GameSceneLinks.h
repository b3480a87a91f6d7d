#pragma once
// The seams the building game plays through, answered by the application's services when they
// are there: brick sounds by the sound player, the shake switch by the player's settings.

namespace Kestrum::ApplicationState::GameState::Scene {

/// Registers the sound and settings seams over the services the start sequence made; a seam
/// whose service is missing, or that is registered already, is left as it is.
void RegisterGameLinks();

}  // namespace Kestrum::ApplicationState::GameState::Scene
