#pragma once
// Scenes for developers (opened with --scene NAME): the rendering and UI galleries, the completion screen, a house ad
// over the game.
namespace Kestrum::Engine {
class World;
}

namespace Kestrum {

void RegisterDevelopmentScenes(Engine::World& world);

}  // namespace Kestrum
