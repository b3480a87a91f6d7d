#pragma once
// How the advertisement manager talks to an ad SDK: initialisation, full-screen shows with their
// results, readiness, requested loads and the banner.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "services/advertising/AdTypes.h"

namespace Kestrum::Meta::Advertising {

namespace Network {
class AdNetwork;
}

class IAdvertisementIntegration {
public:
    virtual ~IAdvertisementIntegration() = default;

    // Raised on the main thread with the game's ad kind.
    Engine::Event<AdTypeKestrum> OnAdLoaded;
    Engine::Event<AdTypeKestrum> OnAdLoadFailed;
    Engine::Event<AdTypeKestrum> OnAdShowed;
    Engine::Event<AdTypeKestrum> OnAdShowFailed;

    virtual bool IsInitialized() const = 0;
    virtual void Initialize(const std::string& appKey, bool isAdsEnabled, bool isManualMode) = 0;
    /// Shows an ad of that kind; false (after `onFailed` ran) when it cannot. `onSuccess(aborted)`
    /// or `onFailed(kind)` runs once per accepted show, on the main thread.
    virtual bool TryShow(AdTypeKestrum adType, std::function<void(bool aborted)> onSuccess,
                         std::function<void(AdFailTypeKestrum)> onFailed) = 0;
    virtual bool IsLoaded(AdTypeKestrum adType) = 0;
    virtual bool IsManualLoadEnabled(AdTypeKestrum adType) = 0;
    virtual void ManualLoadAd(AdTypeKestrum adType) = 0;

    /// Raised once the SDK is initialised, with its mediation manager.
    Engine::Event<Network::AdNetwork*> OnInit;

    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

}  // namespace Kestrum::Meta::Advertising
