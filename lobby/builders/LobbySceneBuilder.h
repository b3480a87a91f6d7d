#pragma once
// The lobby scene: its layer canvases (screens, overlay, windows), the lobby mediator and the
// post-scene loader that initialises it, and the autoplay when the game plays itself.
namespace Kestrum::Engine {
class Scene;
}

namespace Kestrum::ApplicationState::LobbyState::Builders {

/// Object names of the layer containers.
inline constexpr const char* ScreenLayerName = "ScreenLayer";
inline constexpr const char* OverlayLayerName = "OverlayLayer";
inline constexpr const char* WindowLayerName = "WindowLayer";

void BuildLobbyScene(Engine::Scene& scene);

}  // namespace Kestrum::ApplicationState::LobbyState::Builders
