#pragma once
// Development scenes that start the game as a returning player (tutorials done, written into the
// save of the data directory, so give a scratch --data-dir) and open, over the lobby, the daily
// marathon window ("lobby-marathon") or the Christmas event's info window with its first gift
// claimed and the second one counting down ("lobby-gifts"). For screenshots.
namespace Kestrum::Engine {
class Scene;
}

namespace Kestrum::Dev {

void BuildMarathonDevScene(Engine::Scene& scene);
void BuildGiftsDevScene(Engine::Scene& scene);

}  // namespace Kestrum::Dev
