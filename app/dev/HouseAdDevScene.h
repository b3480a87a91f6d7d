#pragma once
// Development scene "house-ad": the game starts as usual (start sequence, then the game scene with
// its banner at the bottom), and a few seconds into the build a house interstitial of the
// in-process ad network covers it, a model of the catalogue turning. For looking at the ads.
namespace Kestrum::Engine {
class Scene;
}

namespace Kestrum::Dev {

void BuildHouseAdDevScene(Engine::Scene& scene);

}  // namespace Kestrum::Dev
