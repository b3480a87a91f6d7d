#pragma once
// Development scenes that start the game as a returning player (the tutorials marked done in the
// save) and open the lobby's shop: "lobby-shop" at its top, "lobby-shop-gems" at the gems. For
// screenshots.
namespace Kestrum::Engine {
class Scene;
}

namespace Kestrum::Dev {

void BuildShopDevScene(Engine::Scene& scene);
void BuildShopGemsDevScene(Engine::Scene& scene);

}  // namespace Kestrum::Dev
