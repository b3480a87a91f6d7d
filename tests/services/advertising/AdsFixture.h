#pragma once
// The advertising stack over the in-process ad network in a headless engine: the real scenes
// manager behind a loading screen, the advertisement manager with the mediation integration and
// a network with short delays, and the seams the manager asks (the player's progress, the rank
// gate, the remote "AdsConfigs" value) answered by plain values the test sets.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/links/Links.h"
#include "application/scenes/LoadingScreenView.h"
#include "application/scenes/PostSceneLoaders.h"
#include "application/scenes/ScenesManager.h"
#include "application/services/ServicesProvider.h"
#include "application/time/Scheduler.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "services/advertising/AdvertisementManager.h"
#include "services/advertising/MainThreadDispatcher.h"
#include "services/advertising/MediationAdIntegration.h"
#include "services/advertising/banners/SmallBannerService.h"
#include "services/advertising/network/AdNetwork.h"
#include "services/advertising/network/HouseAdView.h"
#include "services/analytics/IAnalyticService.h"
#include "services/links/IPlayerProgressLink.h"
#include "services/links/IPlayerRankGateLink.h"
#include "support/EngineFixture.h"

namespace Kestrum::Tests {

struct PlayerProgress final : Infrastructure::Links::IPlayerProgressLink {
    bool tutorialComplete = true;
    std::int32_t completedModels = 0;
    bool IsModelTutorialComplete() override { return tutorialComplete; }
    std::int32_t GetCompletedModelsCount() override { return completedModels; }
};

struct RankGate final : Infrastructure::Links::IPlayerRankGateLink {
    bool enabled = true;
    std::int32_t rankIndex = 0;
    bool IsEnabled() override { return enabled; }
    std::int32_t CurrentRankIndex() override { return rankIndex; }
};

struct RemoteValues final : Infrastructure::Links::IRemoteConfigLink {
    std::optional<std::string> adsConfigs;
    std::optional<std::string> GetString(const std::string& key) override { return key == "AdsConfigs" ? adsConfigs : std::nullopt; }
};

/// Keeps the analytics events, "Event Result" each.
struct AnalyticsLog final : Meta::Analytics::IAnalyticService {
    std::vector<std::string> events;
    std::vector<Meta::Analytics::AnalyticParameters> parameters;
    void SendCustomData(const std::string& name, const Meta::Analytics::AnalyticParameters& p) override {
        auto result = p.find("Result");
        events.push_back(name + (result != p.end() ? " " + std::get<std::string>(result->second) : ""));
        parameters.push_back(p);
    }
};

class AdsFixture : public EngineFixture {
public:
    using Manager = Meta::Advertising::AdvertisementManager;
    using AdType = Meta::Advertising::AdTypeKestrum;
    using Placement = Config::AdsPlacementType;
    using HouseAd = Meta::Advertising::Network::HouseAdView;
    using Banner = Meta::Advertising::Banners::SmallBannerService;

    /// Short waits: loads take half a second, an interstitial closes after one, a video runs two.
    static Meta::Advertising::Network::AdNetworkSettings QuickSettings() {
        Meta::Advertising::Network::AdNetworkSettings s;
        for (auto& f : s.formats) f.loadDelaySeconds = 0.5f;
        s.interstitialCloseAfterSeconds = 1.0f;
        s.rewardedLengthSeconds = 2.0f;
        s.rewardedSkipAfterSeconds = 0.5f;
        s.retryAfterSeconds = 3.0f;
        return s;
    }

protected:
    void SetUp() override {
        Infrastructure::Services::ServicesProvider::ClearForTests();
        Banner::Reset();
        Engine::Network::SetReachabilityOverride(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        EngineFixture::SetUp();
        auto* app = Engine::GameObject::Create("Application");
        auto* scheduler = app->AddComponent<Infrastructure::Time::Scheduler>();
        auto* loading = app->AddComponent<Infrastructure::Scenes::LoadingScreenView>();
        loading->canvasGroup = Engine::GameObject::Create("Screen", &app->transform())->AddComponent<Engine::CanvasGroup>();
        Engine::DontDestroyOnLoad(*app);
        world().RegisterScene("Lobby", [](Engine::Scene&) {
            Engine::GameObject::Create("loader")->AddComponent<Infrastructure::Scenes::LobbyPostSceneLoader>();
        });
        world().RegisterScene("Empty", [](Engine::Scene&) {});
        scenes = std::make_shared<Infrastructure::Scenes::ScenesManager>(loading, scheduler);
        Infrastructure::Services::ServicesProvider::RegisterService<Infrastructure::Scenes::IScenesManager>(
            std::static_pointer_cast<Infrastructure::Scenes::IScenesManager>(scenes));
        Register<Infrastructure::Links::IPlayerProgressLink>(progress);
        Register<Infrastructure::Links::IPlayerRankGateLink>(rank);
        Register<Infrastructure::Links::IRemoteConfigLink>(remote);
        Register<Meta::Analytics::IAnalyticService>(analytics);
        rank->rankIndex = 1;
    }

    void TearDown() override {
        EngineFixture::TearDown();
        Banner::Reset();
        Engine::Network::SetReachabilityOverride(std::nullopt);
        Infrastructure::Services::ServicesProvider::ClearForTests();
    }

    template <class Key, class T>
    static void Register(const std::shared_ptr<T>& service) {
        Infrastructure::Services::ServicesProvider::RegisterService<Key>(std::static_pointer_cast<Key>(service));
    }

    /// The manager on its own object, with the integration over a network of `settings`; initialised.
    Manager& StartManager(const std::string& adsConfigs = "{}", Meta::Advertising::Network::AdNetworkSettings settings = QuickSettings()) {
        remote->adsConfigs = adsConfigs;
        auto* object = Engine::GameObject::Create("AdvertisementManager");
        manager = object->AddComponent<Manager>();
        manager->SetIntegration(std::make_unique<Meta::Advertising::MediationAdIntegration>(
            std::make_unique<Meta::Advertising::Network::AdNetwork>(settings)));
        manager->Initialize([this] { ++initCallbacks; });
        return *manager;
    }

    Meta::Advertising::Network::AdNetwork& Network() {
        return static_cast<Meta::Advertising::MediationAdIntegration*>(manager->Integration())->Sdk();
    }

    bool WaitUntilLoaded(AdType type, int frames = 120) {
        return StepUntil([&] { return manager->IsLoaded(type); }, frames);
    }

    /// Waits for the house ad's close button and presses it.
    bool CloseHouseAd(int frames = 600) {
        if (!StepUntil([] { return HouseAd::Current() && HouseAd::Current()->CanClose(); }, frames)) return false;
        HouseAd::Current()->CloseButton()->onClick.Raise();
        return true;
    }

    std::shared_ptr<Infrastructure::Scenes::ScenesManager> scenes;
    std::shared_ptr<PlayerProgress> progress = std::make_shared<PlayerProgress>();
    std::shared_ptr<RankGate> rank = std::make_shared<RankGate>();
    std::shared_ptr<RemoteValues> remote = std::make_shared<RemoteValues>();
    std::shared_ptr<AnalyticsLog> analytics = std::make_shared<AnalyticsLog>();
    Manager* manager = nullptr;
    int initCallbacks = 0;
};

}  // namespace Kestrum::Tests
