#pragma once
// Development scenes that start the game as usual and, once the game scene is up, show a window
// over it: the technical no-internet notice ("windows-notice") or a pop-up window
// ("windows-popup"), for screenshots and for looking at windows in every language.
namespace Kestrum::Engine {
class Scene;
}

namespace Kestrum::Dev {

void BuildWindowsNoticeDevScene(Engine::Scene& scene);
void BuildWindowsPopupDevScene(Engine::Scene& scene);

}  // namespace Kestrum::Dev
