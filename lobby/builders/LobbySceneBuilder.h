#pragma once
// The lobby scene: its layer canvases (screens, overlay, windows), the lobby mediator and the
// post-scene loader that initialises it, and the autoplay when the game plays itself.
namespace Kestrum::Engine {
class Scene;
}

namespace Kestrum::ApplicationState::LobbyState::Builders {

void BuildLobbyScene(Engine::Scene& scene);

}  // namespace Kestrum::ApplicationState::LobbyState::Builders
