/*
 * Lets the real game start and covers it once with an interstitial from the in-process ad network.
 * A persistent component loads the start scene and runs a routine beside it. The routine polls
 * until both the game and the ad are ready, waits a little and shows the ad.
 */
#include "app/dev/HouseAdDevScene.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/controller/GameController.h"
#include "services/advertising/AdvertisementManager.h"
#include "services/advertising/MediationAdIntegration.h"
#include "services/advertising/network/AdNetwork.h"

namespace Kestrum::Dev {
namespace {

using Meta::Advertising::Network::AdFormat;

/// Opens the start scene, then shows an interstitial once the game has been built a moment.
class HouseAdDemo final : public Engine::Component {
public:
    void Start() override {
        Engine::World::Instance()->LoadSceneAsync("ApplicationStarter");
        StartRoutine(ShowWhenReady());
    }

private:
    // Returns nullptr while there is no manager, while its integration is of another type, or
    // while that integration is not initialized. Callers can therefore poll it from the first
    // frame.
    static Meta::Advertising::Network::AdNetwork* Sdk() {
        auto* manager = Meta::Advertising::AdvertisementManager::Instance();
        auto* integration =
            manager ? dynamic_cast<Meta::Advertising::MediationAdIntegration*>(manager->Integration()) : nullptr;
        return integration && integration->IsInitialized() ? &integration->Sdk() : nullptr;
    }
    Engine::Routine ShowWhenReady() {
        co_await Engine::WaitUntil([] {
            auto* game = ApplicationState::GameState::Controller::GameController::Instance();
            return game && game->LoadIsComplete() && Sdk() && Sdk()->IsReady(AdFormat::Interstitial);
        });
        co_await Engine::WaitForSeconds(2.0f);
        // Fetched anew, because the pointer seen before the two-second wait may no longer hold.
        if (auto* sdk = Sdk()) {
            Engine::Log::Info("[HouseAdDemo] Showing a house interstitial");
            sdk->Show(AdFormat::Interstitial);
        }
    }
};

}  // namespace

void BuildHouseAdDevScene(Engine::Scene&) {
    auto* demo = Engine::GameObject::Create("HouseAdDemo");
    Engine::DontDestroyOnLoad(*demo);
    demo->AddComponent<HouseAdDemo>();
}

}  // namespace Kestrum::Dev
