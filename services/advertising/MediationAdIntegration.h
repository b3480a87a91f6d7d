#pragma once
// The ad integration over the mediation SDK (here the in-process ad network): it initialises the
// SDK, owns one block per full-screen format, translates the SDK's callbacks into the game's ad
// and failure kinds, and hands the SDK's manager to the banner service.
#include <memory>

#include "services/advertising/IAdvertisementIntegration.h"
#include "services/advertising/MediationInterstitial.h"
#include "services/advertising/MediationRewarded.h"
#include "services/advertising/network/AdNetwork.h"

namespace Kestrum::Meta::Advertising {

class MediationAdIntegration final : public IAdvertisementIntegration {
public:
    /// The Android permission asked for before the SDK starts.
    static constexpr const char* CoarseLocationPermission = "android.permission.ACCESS_COARSE_LOCATION";
    /// The engine preference that records that the permission was asked for.
    static constexpr const char* CoarsePermissionPreference = "AndroidPermissionCoarse";

    /// `network`: the SDK to drive; null makes one with the shipped network settings.
    explicit MediationAdIntegration(std::unique_ptr<Network::AdNetwork> network = nullptr);
    ~MediationAdIntegration() override;

    bool IsInitialized() const override { return _initialized; }
    void Initialize(const std::string& appKey, bool isAdsEnabled, bool isManualMode) override;
    bool TryShow(AdTypeKestrum adType, std::function<void(bool aborted)> onSuccess,
                 std::function<void(AdFailTypeKestrum)> onFailed) override;
    bool IsLoaded(AdTypeKestrum adType) override;
    bool IsManualLoadEnabled(AdTypeKestrum adType) override;
    void ManualLoadAd(AdTypeKestrum adType) override;
    void ShowBanner() override;
    void HideBanner() override;

    Network::AdNetwork& Sdk() { return *_network; }

private:
    MediationAdBlock* BlockOf(AdTypeKestrum adType);
    void Forward(MediationAdBlock& block);

    std::unique_ptr<Network::AdNetwork> _network;
    std::unique_ptr<MediationRewarded> _rewarded;
    std::unique_ptr<MediationInterstitial> _interstitial;
    bool _initialized = false;
};

}  // namespace Kestrum::Meta::Advertising
