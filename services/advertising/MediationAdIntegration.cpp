/*
 * Routes the game's ad requests to the block for the requested kind and passes the blocks' events
 * on as its own. Initialize has to run first: it creates the blocks, starts the network and
 * connects the banner service, and until then shows fail and nothing counts as loaded. Results
 * travel from the network through a block and the main-thread queue to the caller.
 */
#include "services/advertising/MediationAdIntegration.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/RuntimePermissions.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/advertising/MainThreadDispatcher.h"
#include "services/advertising/banners/SmallBannerService.h"

namespace Kestrum::Meta::Advertising {

using Banners::SmallBannerService;

MediationAdIntegration::MediationAdIntegration(std::unique_ptr<Network::AdNetwork> network)
    : _network(network ? std::move(network) : std::make_unique<Network::AdNetwork>()) {}

MediationAdIntegration::~MediationAdIntegration() {
    // The banner service lets go of the network first, then the blocks clear their callbacks in
    // it; both steps need the network alive.
    SmallBannerService::Shutdown(_network.get());
    _rewarded.reset();
    _interstitial.reset();
}

void MediationAdIntegration::Initialize(const std::string& /*appKey*/, bool /*isAdsEnabled*/, bool isManualMode) {
    // A repeated call changes nothing and does not raise OnInit again.
    if (_initialized) return;
    // Only Android phones ask; elsewhere there is no such permission.
    if (Engine::Application::platform() == Engine::RuntimePlatform::Android &&
        !Engine::RuntimePermissions::HasUserAuthorizedPermission(CoarseLocationPermission)) {
        Engine::Log::Info("Asking for permission on android for Coarse Location.");
        Engine::RuntimePermissions::RequestUserPermission(CoarseLocationPermission);
        if (Engine::PlayerPrefs::IsOpen()) {
            // Records only that the question was asked, not the answer; initialisation goes on
            // without waiting for it.
            Engine::PlayerPrefs::SetInt(CoarsePermissionPreference, 1);
            Engine::PlayerPrefs::Save();
        }
    }
    // The dispatcher comes before the network starts, so callbacks queued during start-up have
    // something to run them.
    MainThreadDispatcher::EnsureInstance();
    if (isManualMode) _network->SetManualLoading(true);
    // The blocks install their SDK callbacks on construction, which puts them in place before the
    // network is initialised.
    _rewarded = std::make_unique<MediationRewarded>(*_network);
    _interstitial = std::make_unique<MediationInterstitial>(*_network);
    // Limited data use for the one network of the mediation that asks for a data-processing option.
    _network->Initialize({{"dataProcessingOptions", "LDU"}});
    SmallBannerService::Initialize(_network.get());
    // Subscribing after the network has started loses no event, because the blocks queue their
    // events for a later dispatcher update.
    Forward(*_rewarded);
    Forward(*_interstitial);
    // Set before OnInit is raised, so a handler can already show or load ads.
    _initialized = true;
    OnInit.Raise(_network.get());
}

void MediationAdIntegration::Forward(MediationAdBlock& block) {
    block.OnAdLoaded.Subscribe([this](AdTypeKestrum type) {
        Engine::Log::Info("Ad Loaded: {0}", ToString(type));
        OnAdLoaded.Raise(type);
    });
    block.OnAdLoadFailed.Subscribe([this](AdTypeKestrum type) {
        Engine::Log::Info("Ad AdLoadFailed: {0}", ToString(type));
        OnAdLoadFailed.Raise(type);
    });
    block.OnAdShowed.Subscribe([this](AdTypeKestrum type) {
        Engine::Log::Info("Ad AdShowed: {0}", ToString(type));
        OnAdShowed.Raise(type);
    });
    block.OnAdShowFailed.Subscribe([this](AdTypeKestrum type) {
        Engine::Log::Info("Ad AdShowFailed: {0}", ToString(type));
        OnAdShowFailed.Raise(type);
    });
}

// Null for a kind without a full-screen block, and for both kinds before Initialize has made the
// blocks.
MediationAdBlock* MediationAdIntegration::BlockOf(AdTypeKestrum adType) {
    if (adType == AdTypeKestrum::Interstitial) return _interstitial.get();
    if (adType == AdTypeKestrum::RewardedVideo) return _rewarded.get();
    return nullptr;
}

bool MediationAdIntegration::TryShow(AdTypeKestrum adType, std::function<void(bool)> onSuccess,
                                     std::function<void(AdFailTypeKestrum)> onFailed) {
    if (!_initialized) {
        Engine::Log::Error("[MediationAdIntegration] The ad SDK is not initialized; {0} cannot be shown",
                           ToString(adType));
        if (onFailed) onFailed(AdFailTypeKestrum::Loading);
        return false;
    }
    if (auto* block = BlockOf(adType)) return block->TryShow(std::move(onSuccess), std::move(onFailed));
    // A kind with no block fails with Error, whereas an uninitialised SDK or an ad that is not
    // ready fails with Loading.
    if (onFailed) onFailed(AdFailTypeKestrum::Error);
    return false;
}

bool MediationAdIntegration::IsLoaded(AdTypeKestrum adType) {
    auto* block = _initialized ? BlockOf(adType) : nullptr;
    return block && block->IsReady();
}

bool MediationAdIntegration::IsManualLoadEnabled(AdTypeKestrum adType) {
    return (adType == AdTypeKestrum::Interstitial || adType == AdTypeKestrum::RewardedVideo) &&
           _network->IsManualLoading();
}

void MediationAdIntegration::ManualLoadAd(AdTypeKestrum adType) {
    Engine::Log::Info("Start manualLoadAd: {0}", ToString(adType));
    if (auto* block = _initialized ? BlockOf(adType) : nullptr) block->ManualLoadAd();
}

void MediationAdIntegration::ShowBanner() { SmallBannerService::ShowSmallBanner(); }

void MediationAdIntegration::HideBanner() { SmallBannerService::HideSmallBanner(); }

}  // namespace Kestrum::Meta::Advertising
