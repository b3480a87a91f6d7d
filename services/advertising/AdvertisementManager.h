#pragma once
// The one door through which the game shows full-screen ads: interstitials at fixed placements,
// paced by a minimum interval that grows with the player's progress, and rewarded videos that
// the player asks for in exchange for a reward. It also keeps the small banner in line with the
// advertising configuration across scene changes and full-screen ads, and mutes the game's
// sound while a full-screen ad shows.
//
// A long-lived component of the start scene: created, it becomes Instance and records the
// current time as the last interstitial time (so the first interstitial of a run comes one
// interval after start); the start sequence calls Initialize once the services it needs exist.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "services/advertising/AdTypes.h"
#include "services/advertising/IAdvertisementIntegration.h"
#include "services/config/AdvertisementConfig.h"

namespace Kestrum::Infrastructure::Scenes {
class IScenesManager;
}
namespace Kestrum::Infrastructure::Windows {
class BaseWindow;
class WindowService;
}  // namespace Kestrum::Infrastructure::Windows

namespace Kestrum::Meta::Advertising {

using Config::AdsPlacementType;

/// The placement text of an interstitial placement, for analytics ("start_building", ...).
std::string PlacementText(AdsPlacementType placement);

class AdvertisementManager final : public Engine::Component {
public:
    /// The mediation app key handed to the integration (issued by the mediation service; the
    /// setting "appKey" of Settings/AdNetwork).
    static std::string AppKey();
    /// Seconds before an interstitial may show at which a requested load starts.
    static constexpr float InterstitialManualLoadStartTime = 20.0f;
    /// Seconds the SDK has to put a full-screen ad on screen; an SDK that hangs fails the attempt
    /// then, so that play goes on (an interstitial's completion action runs).
    static constexpr float ShowTimeoutSeconds = 10.0f;

    static AdvertisementManager* Instance() { return _instance; }

    /// The advertising configuration in force (read from the remote value "AdsConfigs" at Initialize).
    const Config::AdvertisementConfig& AdvertisementConfig() const { return _config; }

    /// The integration to use instead of the mediation SDK's; set it before Initialize.
    void SetIntegration(std::unique_ptr<IAdvertisementIntegration> integration) {
        _integration = std::move(integration);
    }
    IAdvertisementIntegration* Integration() const { return _integration.get(); }

    /// One-time set-up; `initCallback` runs once the integration has been initialised.
    void Initialize(std::function<void()> initCallback);
    bool IsInitialized() const { return _initialized; }

    /// Whether an interstitial would be shown at this placement now.
    bool CanShowInterstitial(AdsPlacementType point);
    /// Shows an interstitial if allowed; `completeAction` runs once the attempt is over, whatever
    /// its outcome (at once when the placement is not enabled). True when the ad went to the SDK.
    bool TryShowInterstitial(AdsPlacementType point, std::function<void()> completeAction);
    /// Shows a rewarded video: `onSuccess(aborted)` when it ends (the reward is due only when
    /// `aborted` is false), `onFailed` when none could be shown (not while waiting for one to load).
    bool TryShowRewarded(std::function<void(bool aborted)> onSuccess, std::function<void()> onFailed,
                         const std::string& placement);
    /// The common path of both; `onAny` runs after `onSuccess` or `onFailed`.
    bool TryShow(AdTypeKestrum adType, std::function<void(bool aborted)> onSuccess, std::function<void()> onFailed,
                 std::function<void()> onAny, const std::string& placement);

    bool IsLoaded(AdTypeKestrum adType);
    /// The integration is initialised and banners are enabled.
    bool CanShowBanner() const;
    void ShowBanner();
    void HideBanner();

    /// The interval in seconds an interstitial waits for, given the models completed so far.
    float GetShowInterval();
    /// Seconds since the last interstitial (or the start).
    float SecondsSinceLastInterstitial() const;
    /// A full-screen ad attempt is in progress.
    bool IsFullscreenAdShowing() const { return _isFullscreenAdShowing; }
    /// A rewarded attempt waits, with the loading window, for its video to load.
    bool IsWaitingForRewarded() const { return _waitRoutine.IsRunning(); }

    // Raised after the manager's own handling of the integration's events of the same name.
    Engine::Event<AdTypeKestrum> OnAdLoaded;
    Engine::Event<AdTypeKestrum> OnAdLoadFailed;
    Engine::Event<AdTypeKestrum> OnAdShowed;
    Engine::Event<AdTypeKestrum> OnAdShowFailed;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Attempt {
        AdTypeKestrum adType;
        std::function<void(bool)> onSuccess;
        std::function<void()> onFailed;
        std::function<void()> onAny;
        std::string placement;
    };

    struct ShowState {
        AdTypeKestrum adType = AdTypeKestrum::None;
        bool done = false;   // the show has answered (or timed out)
        bool shown = false;  // the SDK reported the ad on screen
    };

    void ReadConfig();
    Engine::Routine WatchShow(std::shared_ptr<Attempt> attempt, bool connection, std::shared_ptr<ShowState> show);
    void InitializeIntegration();
    bool IsTutorialComplete();
    bool IsPlacementEnabled(AdsPlacementType point) const;
    bool TryShow(const std::shared_ptr<Attempt>& attempt);
    void OnShowSucceeded(const std::shared_ptr<Attempt>& attempt, bool connection, bool aborted);
    void OnShowFailed(const std::shared_ptr<Attempt>& attempt, bool connection, AdFailTypeKestrum failure);
    void Fail(const std::shared_ptr<Attempt>& attempt, AdFailTypeKestrum failure);
    Engine::Routine WaitForRewarded(std::shared_ptr<Attempt> attempt);
    void HandleAdEvent(AdTypeKestrum type, bool failed);
    void EnforceRemoteBannerConfig();
    void RestoreBannerAfterAd();
    void OnSceneLoaded();
    void Mute(bool mute);
    void SendAnalytics(const std::string& eventName, const Attempt& attempt, const std::string& result,
                       bool connection);
    std::string ActiveSceneName() const;

    // Windows of the advertising flows.
    static Infrastructure::Windows::WindowService* Windows();
    void OpenAdsLoadingWindow(std::function<void()> closeAction);
    /// Closes the loading window; its close action runs unless it was dropped first.
    void CloseAdsLoadingWindow();
    void RunAdsLoadingCloseAction();
    void OpenAdsErrorWindow();

    static inline AdvertisementManager* _instance = nullptr;

    Config::AdvertisementConfig _config;
    std::unique_ptr<IAdvertisementIntegration> _integration;
    Infrastructure::Scenes::IScenesManager* _scenesManager = nullptr;
    std::function<void()> _initCallback;
    double _lastInterstitialShowTime = 0.0;
    bool _initialized = false;
    bool _interstitialLoadStarted = false;
    bool _isFullscreenAdShowing = false;
    bool _pendingTransitionEnd = false;
    std::string _pendingTransitionSceneName;
    Engine::RoutineHandle _waitRoutine;
    std::weak_ptr<ShowState> _currentShow;
    std::function<void()> _adsLoadingClose;  // what closing the loading window does, or none
    bool _adsLoadingOpen = false;
    Engine::Ref<Infrastructure::Windows::BaseWindow> _adsLoadingWindow;
    std::optional<Engine::SubscriptionId> _rankUpSubscription;
};

}  // namespace Kestrum::Meta::Advertising
