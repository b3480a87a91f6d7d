#pragma once
// The completion screen followed by a rank-up celebration, for looking at and screenshots. It
// sets the player's stored rank one set short of the fifth rank and completes a set, so give it
// a scratch data directory:
//   kestrum --headless --data-dir /tmp/kb-rank --scene completion-rank-up --frames 450 --screenshot rank-up.png
namespace Kestrum::Engine {
class Scene;
}

namespace Kestrum::Dev {

void BuildRankUpDevScene(Engine::Scene& scene);

}  // namespace Kestrum::Dev
