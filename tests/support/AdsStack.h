#pragma once
// The advertising stack of the game over the in-process ad network, for tests in a headless
// engine: the advertisement manager with the mediation integration and a network with short
// delays, and the seams the manager asks (the player's progress, the rank gate, the remote
// "AdsConfigs" value, analytics) answered by plain values the test sets.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/links/Links.h"
#include "application/services/ServicesProvider.h"
#include "engine/app/Engine.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "services/advertising/AdvertisementManager.h"
#include "services/advertising/MediationAdIntegration.h"
#include "services/advertising/banners/SmallBannerService.h"
#include "services/advertising/network/AdNetwork.h"
#include "services/advertising/network/HouseAdView.h"
#include "services/analytics/IAnalyticService.h"
#include "services/links/IPlayerProgressLink.h"
#include "services/links/IPlayerRankGateLink.h"

namespace Kestrum::Tests {

struct PlayerProgress final : Infrastructure::Links::IPlayerProgressLink {
    bool tutorialComplete = true;
    std::int32_t completedModels = 0;
    bool IsModelTutorialComplete() override { return tutorialComplete; }
    std::int32_t GetCompletedModelsCount() override { return completedModels; }
};

struct RankGate final : Infrastructure::Links::IPlayerRankGateLink {
    bool enabled = true;
    std::int32_t rankIndex = 1;
    bool IsEnabled() override { return enabled; }
    std::int32_t CurrentRankIndex() override { return rankIndex; }
};

/// "AdsConfigs" as the test sets it; other keys from the remote values registered before, if any.
struct RemoteValues final : Infrastructure::Links::IRemoteConfigLink {
    std::optional<std::string> adsConfigs;
    Infrastructure::Links::IRemoteConfigLink* others = nullptr;
    std::optional<std::string> GetString(const std::string& key) override {
        if (key == "AdsConfigs") return adsConfigs;
        return others ? others->GetString(key) : std::nullopt;
    }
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

class AdsStack {
public:
    using Manager = Meta::Advertising::AdvertisementManager;
    using HouseAd = Meta::Advertising::Network::HouseAdView;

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

    /// Registers the seams and turns the network on; call after ServicesProvider was cleared.
    void Register() {
        Meta::Advertising::Banners::SmallBannerService::Reset();
        Engine::Network::SetReachabilityOverride(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Add<Infrastructure::Links::IPlayerProgressLink>(progress);
        Add<Infrastructure::Links::IPlayerRankGateLink>(rank);
        if (auto* registered = Infrastructure::Links::FindLink<Infrastructure::Links::IRemoteConfigLink>();
            registered != remote.get())
            remote->others = registered;
        Add<Infrastructure::Links::IRemoteConfigLink>(remote);
        if (!Infrastructure::Services::ServicesProvider::HasService<Meta::Analytics::IAnalyticService>())
            Add<Meta::Analytics::IAnalyticService>(analytics);
    }
    /// Forgets the network override and the banner (call after the engine has gone).
    static void Unregister() {
        Meta::Advertising::Banners::SmallBannerService::Reset();
        Engine::Network::SetReachabilityOverride(std::nullopt);
    }

    /// The manager on an object of its own, over a network of `settings`; initialised with `adsConfigs`.
    Manager& Start(const std::string& adsConfigs = "{}",
                   Meta::Advertising::Network::AdNetworkSettings settings = QuickSettings()) {
        remote->adsConfigs = adsConfigs;
        if (auto* previous = Manager::Instance()) Engine::Destroy(&previous->gameObject());
        manager = Engine::GameObject::Create("AdvertisementManager")->AddComponent<Manager>();
        manager->SetIntegration(std::make_unique<Meta::Advertising::MediationAdIntegration>(
            std::make_unique<Meta::Advertising::Network::AdNetwork>(settings)));
        manager->Initialize([this] { ++initCallbacks; });
        return *manager;
    }

    Meta::Advertising::Network::AdNetwork& Network() const {
        return static_cast<Meta::Advertising::MediationAdIntegration*>(manager->Integration())->Sdk();
    }

    /// Steps the engine until `done` answers true, at most `frames`.
    template <class F>
    static bool StepUntil(F done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) Engine::Engine::Instance()->Step();
        return done();
    }
    bool WaitUntilLoaded(Meta::Advertising::AdTypeKestrum type, int frames = 120) const {
        return StepUntil([&] { return manager->IsLoaded(type); }, frames);
    }
    /// Waits for the house ad on screen (a rewarded one: until its reward is earned when `toTheEnd`)
    /// and presses its close button.
    static bool CloseHouseAd(bool toTheEnd = true, int frames = 600) {
        auto ready = [toTheEnd] {
            auto* ad = HouseAd::Current();
            return ad && ad->CanClose() &&
                   (!toTheEnd || ad->Format() != Meta::Advertising::Network::AdFormat::Rewarded || ad->RewardEarned());
        };
        if (!StepUntil(ready, frames)) return false;
        HouseAd::Current()->CloseButton()->onClick.Raise();
        return true;
    }

    std::shared_ptr<PlayerProgress> progress = std::make_shared<PlayerProgress>();
    std::shared_ptr<RankGate> rank = std::make_shared<RankGate>();
    std::shared_ptr<RemoteValues> remote = std::make_shared<RemoteValues>();
    std::shared_ptr<AnalyticsLog> analytics = std::make_shared<AnalyticsLog>();
    Manager* manager = nullptr;
    int initCallbacks = 0;

private:
    template <class Key, class T>
    static void Add(const std::shared_ptr<T>& service) {
        Infrastructure::Services::ServicesProvider::RegisterService<Key>(std::static_pointer_cast<Key>(service));
    }
};

}  // namespace Kestrum::Tests
