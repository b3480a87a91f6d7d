#pragma once
// The scenes of the game, registered by name with the engine.
#include <memory>
#include <string>

namespace Kestrum::Engine {
class Engine;
}

namespace Kestrum::Infrastructure::Windows {
class WindowReferences;
}

namespace Kestrum {

/// The game scene's pop-up windows sort above its screens and below the loading screen.
inline constexpr int GameWindowLayerSortingOrder = 500;

/// The pop-up window templates of every area, by type, for the start component.
std::shared_ptr<const Infrastructure::Windows::WindowReferences> GameWindowReferences();

/// Registers "ApplicationStarter", "Lobby", "Game" and "Empty".
void RegisterGameScenes(Engine::Engine& engine);
/// The scene the game opens with.
std::string FirstSceneName();

}  // namespace Kestrum
