#pragma once
// The scenes of the game, registered by name with the engine.
#include <string>

namespace Kestrum::Engine {
class Engine;
}

namespace Kestrum {

/// Registers "ApplicationStarter", "Lobby", "Game" and "Empty".
void RegisterGameScenes(Engine::Engine& engine);
/// The scene the game opens with.
std::string FirstSceneName();

}  // namespace Kestrum
