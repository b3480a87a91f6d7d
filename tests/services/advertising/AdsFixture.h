/*
 * Prepares and clears away what an advertising test needs, and passes the common calls on to the
 * ads stack. SetUp registers the services and builds a persistent application object, but the
 * manager starts only when a test calls StartManager, so its configuration can differ between
 * tests. The shared members are shortcuts into the same stack objects, so a change made through
 * them is seen by the stack.
 */
#pragma once
// The advertising stack (support/AdsStack.h) in a headless engine with the real scenes manager
// behind a loading screen and a lobby scene to load.
#include <memory>

#include "application/scenes/LoadingScreenView.h"
#include "application/scenes/PostSceneLoaders.h"
#include "application/scenes/ScenesManager.h"
#include "application/time/Scheduler.h"
#include "engine/ui/CanvasGroup.h"
#include "services/advertising/MainThreadDispatcher.h"
#include "support/AdsStack.h"
#include "support/EngineFixture.h"

namespace Kestrum::Tests {

class AdsFixture : public EngineFixture {
public:
    using Manager = Meta::Advertising::AdvertisementManager;
    using AdType = Meta::Advertising::AdTypeKestrum;
    using Placement = Config::AdsPlacementType;
    using HouseAd = Meta::Advertising::Network::HouseAdView;
    using Banner = Meta::Advertising::Banners::SmallBannerService;

    static Meta::Advertising::Network::AdNetworkSettings QuickSettings() { return AdsStack::QuickSettings(); }

protected:
    void SetUp() override {
        // Cleared before anything is registered, as a later clear would drop the scenes manager
        // added below.
        Infrastructure::Services::ServicesProvider::ClearForTests();
        ads.Register();
        EngineFixture::SetUp();
        auto* app = Engine::GameObject::Create("Application");
        auto* scheduler = app->AddComponent<Infrastructure::Time::Scheduler>();
        auto* loading = app->AddComponent<Infrastructure::Scenes::LoadingScreenView>();
        loading->canvasGroup =
            Engine::GameObject::Create("Screen", &app->transform())->AddComponent<Engine::CanvasGroup>();
        // The scenes manager is given plain pointers to the scheduler and loading screen on this
        // object, so it has to survive scene changes. The canvas is a child and survives with it.
        Engine::DontDestroyOnLoad(*app);
        world().RegisterScene("Lobby", [](Engine::Scene&) {
            Engine::GameObject::Create("loader")->AddComponent<Infrastructure::Scenes::LobbyPostSceneLoader>();
        });
        world().RegisterScene("Empty", [](Engine::Scene&) {});
        scenes = std::make_shared<Infrastructure::Scenes::ScenesManager>(loading, scheduler);
        Infrastructure::Services::ServicesProvider::RegisterService<Infrastructure::Scenes::IScenesManager>(
            std::static_pointer_cast<Infrastructure::Scenes::IScenesManager>(scenes));
    }

    void TearDown() override {
        // The engine goes down while the services are still registered, and the final clear leaves
        // none of them to the next test.
        EngineFixture::TearDown();
        AdsStack::Unregister();
        Infrastructure::Services::ServicesProvider::ClearForTests();
    }

    Manager& StartManager(const std::string& adsConfigs = "{}",
                          Meta::Advertising::Network::AdNetworkSettings settings = QuickSettings()) {
        manager = &ads.Start(adsConfigs, settings);
        return *manager;
    }
    Meta::Advertising::Network::AdNetwork& Network() { return ads.Network(); }
    bool WaitUntilLoaded(AdType type, int frames = 120) { return ads.WaitUntilLoaded(type, frames); }
    bool CloseHouseAd(int frames = 600) { return AdsStack::CloseHouseAd(false, frames); }

    // Must stay ahead of the members below: they are initialised from it, and members are
    // initialised in order of declaration.
    AdsStack ads;
    std::shared_ptr<Infrastructure::Scenes::ScenesManager> scenes;
    std::shared_ptr<PlayerProgress> progress = ads.progress;
    std::shared_ptr<RankGate> rank = ads.rank;
    std::shared_ptr<RemoteValues> remote = ads.remote;
    std::shared_ptr<AnalyticsLog> analytics = ads.analytics;
    // Null until StartManager has run, and not owned here.
    Manager* manager = nullptr;
    // A reference, not a copy, so it follows the stack's own counter as callbacks arrive.
    int& initCallbacks = ads.initCallbacks;
};

}  // namespace Kestrum::Tests
