#pragma once
// Development scenes that start the game as a returning player (first model built, lobby
// tutorial done: this writes both into the save of the data directory, so give a scratch
// --data-dir) and show the lobby: "lobby-b" in the shelf layout (the shipped one), "lobby-a" in
// the carousel layout, "lobby-settings" with the settings window open over it. For screenshots.
namespace Kestrum::Engine {
class Scene;
}

namespace Kestrum::Dev {

void BuildLobbyDevScene(Engine::Scene& scene);
void BuildLobbyVariantADevScene(Engine::Scene& scene);
void BuildLobbySettingsDevScene(Engine::Scene& scene);

}  // namespace Kestrum::Dev
