/*
 * Runs each full-screen ad attempt from request to answer. The public calls build an Attempt,
 * TryShow checks the preconditions and hands it to the integration, and the answer comes back
 * through OnShowSucceeded or OnShowFailed, with WatchShow supplying a failure if the ad does not
 * appear in time. A rewarded video that is still loading goes through Fail into a wait, which
 * later sends the same Attempt through TryShow again. The flag _isFullscreenAdShowing ties this to
 * the banner: scene changes during an attempt are held back and replayed by RestoreBannerAfterAd.
 * Initialize has to run before an ad can show.
 */
#include "services/advertising/AdvertisementManager.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "application/links/Links.h"
#include "application/scenes/SceneTypes.h"
#include "application/services/ServicesProvider.h"
#include "application/sound/SoundPlayerService.h"
#include "application/windows/BaseWindow.h"
#include "application/windows/WindowService.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "services/advertising/MediationAdIntegration.h"
#include "services/advertising/banners/SmallBannerService.h"
#include "services/advertising/network/AdNetworkSettings.h"
#include "services/analytics/IAnalyticService.h"
#include "services/links/IPlayerProgressLink.h"
#include "services/links/IPlayerRankGateLink.h"

namespace Kestrum::Meta::Advertising {

using Banners::SmallBannerService;
using Infrastructure::Links::FindLink;
using Infrastructure::Services::ServicesProvider;

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values other than
// EOF. "RewardedVideo" becomes "rewardedvideo".
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::string PlacementText(AdsPlacementType placement) {
    switch (placement) {
        case AdsPlacementType::StartBuilding: return "start_building";
        case AdsPlacementType::StageCompleted: return "stage_completed";
        case AdsPlacementType::ExitToLobbyInProgress: return "exit_lobby_progress";
        case AdsPlacementType::ExitToLobbyOnComplete: return "exit_lobby_completed";
    }
    return "unknown";
}

std::string AdvertisementManager::AppKey() {
    // A static local: the settings are loaded on the first call, and later calls return the same
    // key.
    static const std::string key = Network::AdNetworkSettings::Load().appKey;
    return key;
}

void AdvertisementManager::Awake() {
    _instance = this;
    _lastInterstitialShowTime = Engine::Time::time();
    Engine::DontDestroyOnLoad(gameObject());
}

// The subscriptions capture this, so they have to go before the object does.
void AdvertisementManager::OnDestroy() {
    if (_scenesManager) {
        _scenesManager->SceneTransitionStarted.Unsubscribe(this);
        _scenesManager->SceneLoaded.Unsubscribe(this);
    }
    // Set only while the first rank-up is still awaited; the handler clears it once it has run.
    if (_rankUpSubscription)
        if (auto* rank = FindLink<Infrastructure::Links::IPlayerRankGateLink>())
            rank->OnRankUpClosed.Unsubscribe(*_rankUpSubscription);
    _integration.reset();
    // Another manager may have become the instance since, and then it must stay registered.
    if (_instance == this) _instance = nullptr;
}

// Only the first call counts: a later one returns without keeping or running its callback. The
// order below matters, since the configuration and the subscriptions must be in place before the
// integration starts.
void AdvertisementManager::Initialize(std::function<void()> initCallback) {
    if (_initialized) return;
    _initCallback = std::move(initCallback);
    // An integration given through SetIntegration is kept.
    if (!_integration) _integration = std::make_unique<MediationAdIntegration>();
    if (ServicesProvider::HasService<Infrastructure::Scenes::IScenesManager>())
        _scenesManager = ServicesProvider::GetService<Infrastructure::Scenes::IScenesManager>();
    // Read before the integration starts, because InitializeIntegration passes on ManualLoadAd and
    // the OnInit handler uses the banner settings.
    ReadConfig();

    _integration->OnAdLoaded.Subscribe(this, [this](AdTypeKestrum type) {
        HandleAdEvent(type, false);
        OnAdLoaded.Raise(type);
    });
    _integration->OnAdLoadFailed.Subscribe(this, [this](AdTypeKestrum type) {
        HandleAdEvent(type, true);
        OnAdLoadFailed.Raise(type);
    });
    _integration->OnAdShowed.Subscribe(this, [this](AdTypeKestrum type) {
        // Marking the show as shown ends the time limit in WatchShow. The type must match, so that
        // an event for another ad kind does not count for this show. The weak pointer is empty
        // once nothing holds the show any more.
        if (auto show = _currentShow.lock(); show && show->adType == type) show->shown = true;
        HandleAdEvent(type, false);
        OnAdShowed.Raise(type);
    });
    _integration->OnAdShowFailed.Subscribe(this, [this](AdTypeKestrum type) {
        HandleAdEvent(type, true);
        OnAdShowFailed.Raise(type);
    });
    _integration->OnInit.Subscribe(this, [this](Network::AdNetwork*) {
        SmallBannerService::SetGlobalEnabled(_config.BannerEnabled);
        SmallBannerService::ApplySizeOnInit(_config.BannerSize);
    });
    if (_scenesManager) {
        _scenesManager->SceneTransitionStarted.Subscribe(this, [] { SmallBannerService::OnSceneTransitionStart(); });
        _scenesManager->SceneLoaded.Subscribe(this, [this](Infrastructure::Scenes::Scene) { OnSceneLoaded(); });
    }
    // The current scene was loaded before the subscription above existed, so its end of transition
    // is reported by hand.
    SmallBannerService::OnSceneTransitionEnd(ActiveSceneName());
    _initialized = true;

    // A new player meets the first ads only after the first rank-up, unless the permission was asked before.
    auto* rank = FindLink<Infrastructure::Links::IPlayerRankGateLink>();
    const bool askedBefore = Engine::PlayerPrefs::IsOpen() &&
                             Engine::PlayerPrefs::GetInt(MediationAdIntegration::CoarsePermissionPreference, 0) == 1;
    // Without a rank link, or with the gate switched off, the ads start at once. Otherwise a
    // finished tutorial and a rank index of at least 1 are needed; index 0 waits for the rank-up
    // window to close.
    if (askedBefore || !rank || !rank->IsEnabled() || (IsTutorialComplete() && rank->CurrentRankIndex() > 0)) {
        InitializeIntegration();
        return;
    }
    Engine::Log::Info("[AdvertisementManager] The ads start after the first rank-up window");
    _rankUpSubscription = rank->OnRankUpClosed.Subscribe([this] {
        // Unsubscribed before the integration starts, so that a second rank-up does not initialise
        // it again.
        if (auto* gate = FindLink<Infrastructure::Links::IPlayerRankGateLink>(); gate && _rankUpSubscription)
            gate->OnRankUpClosed.Unsubscribe(*_rankUpSubscription);
        _rankUpSubscription.reset();
        InitializeIntegration();
    });
}

void AdvertisementManager::ReadConfig() {
    // The defaults are put in first, so a missing remote value leaves a usable configuration.
    _config = {};
    auto* remote = FindLink<Infrastructure::Links::IRemoteConfigLink>();
    auto text = remote ? remote->GetString("AdsConfigs") : std::nullopt;
    if (!text) {
        Engine::Log::Warning("[AdvertisementManager] No AdsConfigs remote value; the advertising defaults apply");
        return;
    }
    try {
        // Malformed JSON and fields that do not convert both end in the catch, and the defaults
        // apply.
        _config = Infrastructure::Serialization::Json::parse(*text).get<Config::AdvertisementConfig>();
    } catch (const std::exception& e) {
        Engine::Log::Error("Failed to parse AdsConfigs remote config on Initialize: {0}", e.what());
        _config = {};
    }
}

void AdvertisementManager::InitializeIntegration() {
    _integration->Initialize(AppKey(), true, _config.ManualLoadAd);
    // Runs as soon as Initialize returns, whether that happens during start-up or after the first
    // rank-up.
    if (auto callback = std::move(_initCallback)) callback();
    // A moved-from std::function has no specified content, so it is emptied explicitly.
    _initCallback = nullptr;
}

bool AdvertisementManager::IsTutorialComplete() {
    auto* progress = FindLink<Infrastructure::Links::IPlayerProgressLink>();
    return progress && progress->IsModelTutorialComplete();
}

std::string AdvertisementManager::ActiveSceneName() const {
    auto* world = Engine::World::Instance();
    // Without a world or an active scene the name is empty.
    return world && world->GetActiveScene() ? world->GetActiveScene()->name() : std::string();
}

float AdvertisementManager::GetShowInterval() {
    auto* progress = FindLink<Infrastructure::Links::IPlayerProgressLink>();
    const std::int32_t completed = progress ? progress->GetCompletedModelsCount() : 0;
    // The first entry whose model count lies above the completed count wins, so the order of the
    // entries matters. With (3, 60) and (10, 90), three completed models skip the first entry and
    // give 90 seconds; ten match neither and give the default interval.
    for (const auto& [models, seconds] : _config.InterstitialsIntervalsOnCompletedModels)
        if (models > completed) return seconds;
    return _config.InterstitialsDefaultInterval;
}

float AdvertisementManager::SecondsSinceLastInterstitial() const {
    return static_cast<float>(Engine::Time::time() - _lastInterstitialShowTime);
}

bool AdvertisementManager::IsPlacementEnabled(AdsPlacementType point) const {
    return std::find(_config.InterstitialsPoints.begin(), _config.InterstitialsPoints.end(), point) !=
           _config.InterstitialsPoints.end();
}

// Covers the placement, the readiness of the integration, the tutorial and the pacing. Whether the
// network is reachable and an ad is loaded is left to TryShow. At exactly the interval the answer
// is still false.
bool AdvertisementManager::CanShowInterstitial(AdsPlacementType point) {
    if (!IsPlacementEnabled(point)) return false;
    const float since = SecondsSinceLastInterstitial();
    const float interval = GetShowInterval();
    Engine::Log::Info("[ADS Timer]: point {0} time {1} need {2}", Config::ToString(point), since, interval);
    if (!_integration || !_integration->IsInitialized() || !IsTutorialComplete()) return false;
    return interval < since;
}

bool AdvertisementManager::TryShowInterstitial(AdsPlacementType point, std::function<void()> completeAction) {
    // A disabled placement ends here without passing through Fail, so the banner and the
    // full-screen flag stay as they are.
    if (!IsPlacementEnabled(point)) {
        if (completeAction) completeAction();
        return false;
    }
    return TryShow(AdTypeKestrum::Interstitial, nullptr, nullptr, std::move(completeAction), PlacementText(point));
}

bool AdvertisementManager::TryShowRewarded(std::function<void(bool)> onSuccess, std::function<void()> onFailed,
                                           const std::string& placement) {
    return TryShow(AdTypeKestrum::RewardedVideo, std::move(onSuccess), std::move(onFailed), nullptr, placement);
}

bool AdvertisementManager::TryShow(AdTypeKestrum adType, std::function<void(bool)> onSuccess,
                                   std::function<void()> onFailed, std::function<void()> onAny,
                                   const std::string& placement) {
    // Shared, because the attempt outlives this call: the answer callbacks, the watcher and a wait
    // for a rewarded video hold it, and a retry uses it again.
    return TryShow(std::make_shared<Attempt>(
        Attempt{adType, std::move(onSuccess), std::move(onFailed), std::move(onAny), placement}));
}

// False means that no ad was handed over, not always that the attempt is over: a rewarded video
// that fails as Loading goes on waiting and comes back here later.
bool AdvertisementManager::TryShow(const std::shared_ptr<Attempt>& attempt) {
    const bool connection = Engine::Network::internetReachability() != Engine::NetworkReachability::NotReachable;
    if (!connection) {
        Fail(attempt, AdFailTypeKestrum::Error);
        return false;
    }
    if (!_integration || !_integration->IsInitialized()) {
        Engine::Log::Error("[AdvertisementManager] Not initialized!");
        Fail(attempt, AdFailTypeKestrum::Error);
        return false;
    }
    // Pacing is tested again because a caller need not have asked CanShowInterstitial. An interval
    // of 60 seconds blocks at 59 and lets the ad through at 60. Rewarded videos are not paced.
    if (attempt->adType == AdTypeKestrum::Interstitial &&
        (!IsTutorialComplete() || GetShowInterval() > SecondsSinceLastInterstitial())) {
        Fail(attempt, AdFailTypeKestrum::Error);
        return false;
    }
    const bool loaded = _integration->IsLoaded(attempt->adType);
    SendAnalytics("Video_Ads_Available", *attempt, loaded ? "success" : "not_available", connection);

    // Sound, banner and flag are set before the handover, since the integration may answer from
    // inside TryShow and the answer handlers undo them.
    Mute(true);
    _integration->HideBanner();
    _isFullscreenAdShowing = true;
    if (!loaded && _integration->IsManualLoadEnabled(attempt->adType)) _integration->ManualLoadAd(attempt->adType);

    // Each show answers once: a result after the show timed out, or a second one, changes nothing.
    auto show = std::make_shared<ShowState>();
    const bool accepted = _integration->TryShow(
        attempt->adType,
        [this, attempt, connection, show](bool aborted) {
            // exchange returns the old value: the first answer finds false and goes on, and a
            // later one finds true and stops.
            if (std::exchange(show->done, true)) return;
            OnShowSucceeded(attempt, connection, aborted);
        },
        [this, attempt, connection, show](AdFailTypeKestrum failure) {
            if (std::exchange(show->done, true)) return;
            OnShowFailed(attempt, connection, failure);
        });
    if (accepted) {
        show->adType = attempt->adType;
        _currentShow = show;
        // If the answer has already come, done is set and the routine ends without waiting.
        StartRoutine(WatchShow(attempt, connection, show));
        return true;
    }
    // Refused: the failure handler has already run.
    _isFullscreenAdShowing = false;
    return false;
}

// The parameters are taken by value, because a coroutine keeps its own copies across suspensions
// while references could dangle.
Engine::Routine AdvertisementManager::WatchShow(std::shared_ptr<Attempt> attempt, bool connection,
                                                std::shared_ptr<ShowState> show) {
    const double started = Engine::Time::realtimeSinceStartup();
    // The limit covers only the time until the ad appears. Once shown is set the watcher leaves,
    // so a video longer than ShowTimeoutSeconds is not cut off.
    while (!show->done && !show->shown) {
        if (Engine::Time::realtimeSinceStartup() - started > ShowTimeoutSeconds) {
            Engine::Log::Warning("[AdvertisementManager] The ad SDK showed no {0} within {1} s; the attempt fails",
                                 ToString(attempt->adType), ShowTimeoutSeconds);
            // Set before the failure is handled, so that a late answer from the integration is
            // ignored.
            show->done = true;
            OnShowFailed(attempt, connection, AdFailTypeKestrum::Error);
            co_return;
        }
        co_await Engine::NextFrame();
    }
}

// The manager's own state is restored before the callbacks run, so a callback that starts another
// ad does not have its mute or flag undone here. An aborted ad takes this path too, with aborted
// set to true.
void AdvertisementManager::OnShowSucceeded(const std::shared_ptr<Attempt>& attempt, bool connection, bool aborted) {
    Mute(false);
    // With the setting off, a rewarded video also restarts the wait for the next interstitial.
    if (!_config.SaveLastShowTimeOnInterstitialsOnly || attempt->adType == AdTypeKestrum::Interstitial)
        _lastInterstitialShowTime = Engine::Time::time();
    _isFullscreenAdShowing = false;
    RestoreBannerAfterAd();
    if (attempt->onSuccess) attempt->onSuccess(aborted);
    if (attempt->onAny) attempt->onAny();
    SendAnalytics("Video_Ads_Watch", *attempt, aborted ? "canceled" : "watched", connection);
}

void AdvertisementManager::OnShowFailed(const std::shared_ptr<Attempt>& attempt, bool connection,
                                        AdFailTypeKestrum failure) {
    // Unmuted before Fail, because a failure callback may start a new show, which must keep its
    // own mute.
    Mute(false);
    Fail(attempt, failure);
    SendAnalytics("Video_Ads_Available", *attempt, "not_available", connection);
}

// Either parks the attempt or ends it. A rewarded video that is still loading gets the loading
// window and a wait, and its callbacks are held back; any other failure resets the state and then
// runs onFailed and onAny.
void AdvertisementManager::Fail(const std::shared_ptr<Attempt>& attempt, AdFailTypeKestrum failure) {
    if (attempt->adType == AdTypeKestrum::RewardedVideo && failure == AdFailTypeKestrum::Loading) {
        // One handle holds the wait, so a running one is stopped before the handle is overwritten.
        if (_waitRoutine.IsRunning()) StopRoutine(_waitRoutine);
        _waitRoutine = StartRoutine(WaitForRewarded(attempt));
        // This runs when the player closes the window and also when HandleAdEvent closes it. If
        // the video is loaded by then, the attempt is tried again; if not, it ends here without
        // onFailed or onAny.
        OpenAdsLoadingWindow([this, attempt] {
            if (_waitRoutine.IsRunning()) StopRoutine(_waitRoutine);
            _waitRoutine = {};
            if (_integration && _integration->IsLoaded(AdTypeKestrum::RewardedVideo)) {
                TryShow(attempt);
                return;
            }
            _isFullscreenAdShowing = false;
            RestoreBannerAfterAd();
        });
        return;
    }
    if (attempt->adType == AdTypeKestrum::RewardedVideo) OpenAdsErrorWindow();
    _isFullscreenAdShowing = false;
    RestoreBannerAfterAd();
    if (attempt->onFailed) attempt->onFailed();
    if (attempt->onAny) attempt->onAny();
}

Engine::Routine AdvertisementManager::WaitForRewarded(std::shared_ptr<Attempt> attempt) {
    while (!_integration || !_integration->IsLoaded(AdTypeKestrum::RewardedVideo)) co_await Engine::NextFrame();
    // Cleared before the retry: should TryShow fail as Loading again, Fail would otherwise take
    // this very routine for a running wait and stop it from within.
    _waitRoutine = {};
    // The window goes without its close action: the attempt starts here, once.
    _adsLoadingClose = nullptr;
    CloseAdsLoadingWindow();
    TryShow(attempt);
}

// For a rewarded video, closing the loading window runs its close action, which is how a load
// event can lead straight to the retry. For an interstitial, success and failure alike clear the
// load flag, so Update may request another load.
void AdvertisementManager::HandleAdEvent(AdTypeKestrum type, bool failed) {
    if (type == AdTypeKestrum::RewardedVideo) {
        CloseAdsLoadingWindow();
        if (failed) OpenAdsErrorWindow();
    } else if (type == AdTypeKestrum::Interstitial) {
        _interstitialLoadStarted = false;
    }
}

void AdvertisementManager::Update() {
    if (!_initialized || !_integration || !_integration->IsInitialized()) return;
    if (!_integration->IsManualLoadEnabled(AdTypeKestrum::Interstitial) ||
        _integration->IsLoaded(AdTypeKestrum::Interstitial))
        return;
    // Loading begins InterstitialManualLoadStartTime before the ad is due: with an interval of 60
    // seconds, once more than 40 have passed. An interval below 20 makes the threshold negative,
    // so the load may start at once.
    const bool allowed = !_interstitialLoadStarted && IsTutorialComplete() &&
                         SecondsSinceLastInterstitial() > GetShowInterval() - InterstitialManualLoadStartTime;
    if (!allowed) return;
    _integration->ManualLoadAd(AdTypeKestrum::Interstitial);
    // Keeps Update from asking again each frame; HandleAdEvent clears it when the integration
    // reports back.
    _interstitialLoadStarted = true;
}

bool AdvertisementManager::IsLoaded(AdTypeKestrum adType) { return _integration && _integration->IsLoaded(adType); }

bool AdvertisementManager::CanShowBanner() const {
    return _integration && _integration->IsInitialized() && _config.BannerEnabled;
}

void AdvertisementManager::ShowBanner() {
    if (_config.BannerEnabled && _integration && _integration->IsInitialized()) _integration->ShowBanner();
}

void AdvertisementManager::HideBanner() {
    if (_integration) _integration->HideBanner();
}

// Exceptions stop here with a warning, so a banner problem does not cut short the scene or ad
// handling that called this, including the callbacks of an attempt.
void AdvertisementManager::EnforceRemoteBannerConfig() {
    try {
        SmallBannerService::SetGlobalEnabled(_config.BannerEnabled);
        if (_config.BannerSize != SmallBannerService::GetAdSize())
            SmallBannerService::SetBannerSize(_config.BannerSize);
        SmallBannerService::SetBannerPosition(Network::BannerPosition::BottomCenter);
    } catch (const std::exception& e) {
        Engine::Log::Warning("[AdvertisementManager] EnforceRemoteBannerConfig failed: {0}", e.what());
    }
}

void AdvertisementManager::OnSceneLoaded() {
    // While an ad attempt is in progress the banner must not come back, so the end of the
    // transition is only noted. If several scenes load in that time, the last name is the one
    // kept.
    if (_isFullscreenAdShowing) {
        _pendingTransitionEnd = true;
        _pendingTransitionSceneName = ActiveSceneName();
        return;
    }
    EnforceRemoteBannerConfig();
    SmallBannerService::OnSceneTransitionEnd(ActiveSceneName());
}

void AdvertisementManager::RestoreBannerAfterAd() {
    // A held-back transition is finished in place of the plain ShowBanner below, using the scene
    // name noted at load time.
    if (_pendingTransitionEnd) {
        _pendingTransitionEnd = false;
        EnforceRemoteBannerConfig();
        SmallBannerService::OnSceneTransitionEnd(_pendingTransitionSceneName);
        _pendingTransitionSceneName.clear();
        return;
    }
    EnforceRemoteBannerConfig();
    ShowBanner();
}

void AdvertisementManager::Mute(bool mute) {
    // Sound is optional here: without the service, ads run unmuted.
    if (!ServicesProvider::HasService<Infrastructure::Sound::SoundPlayerService>()) return;
    if (auto* sound = ServicesProvider::GetService<Infrastructure::Sound::SoundPlayerService>()) sound->Mute(mute);
}

void AdvertisementManager::SendAnalytics(const std::string& eventName, const Attempt& attempt,
                                         const std::string& result, bool connection) {
    // Without an analytics service the event is dropped and the ad flow goes on.
    if (!ServicesProvider::HasService<Analytics::IAnalyticService>()) return;
    ServicesProvider::GetService<Analytics::IAnalyticService>()->SendCustomData(
        eventName, {{"AdType", Lower(ToString(attempt.adType))},
                    {"Placement", attempt.placement},
                    {"Result", result},
                    {"Connection", connection}});
}

Infrastructure::Windows::WindowService* AdvertisementManager::Windows() {
    return ServicesProvider::RequireService<Infrastructure::Windows::WindowService>("AdvertisementManager");
}

void AdvertisementManager::OpenAdsLoadingWindow(std::function<void()> closeAction) {
    // Closes an earlier window first, so that its close action runs instead of being overwritten
    // below.
    CloseAdsLoadingWindow();
    Engine::Log::Info("[AdvertisementManager] Waiting for a rewarded video to load");
    _adsLoadingClose = std::move(closeAction);
    // Kept apart from the window reference, so that CloseAdsLoadingWindow can still run the close
    // action when no window came up.
    _adsLoadingOpen = true;
    // Closed by the player (its cancel button) or by the manager: either way the close action runs once.
    if (auto* windows = Windows())
        _adsLoadingWindow = windows->ShowWindow(Infrastructure::Windows::WindowType::AdsLoading, [this] {
            _adsLoadingWindow = nullptr;
            _adsLoadingOpen = false;
            RunAdsLoadingCloseAction();
        });
}

void AdvertisementManager::RunAdsLoadingCloseAction() {
    // Taken out and emptied before the call, because the action may retry the attempt and open the
    // window again with a new action, which clearing afterwards would lose.
    if (auto close = std::move(_adsLoadingClose)) {
        _adsLoadingClose = nullptr;
        close();
    }
}

void AdvertisementManager::CloseAdsLoadingWindow() {
    // Makes the call harmless when nothing is open, as for rewarded events that arrive with no
    // attempt waiting.
    if (!_adsLoadingOpen) return;
    if (auto* window = _adsLoadingWindow.Get()) {
        window->Close();  // its close callback does the rest
        return;
    }
    // Lowered before the action runs, since the action may open the window again.
    _adsLoadingOpen = false;
    RunAdsLoadingCloseAction();
}

// No close callback is passed: the attempt's own callbacks do not wait for the player to dismiss
// this window.
void AdvertisementManager::OpenAdsErrorWindow() {
    Engine::Log::Warning("[AdvertisementManager] No video could be shown");
    if (auto* windows = Windows()) windows->ShowWindow(Infrastructure::Windows::WindowType::ShowAdsError);
}

}  // namespace Kestrum::Meta::Advertising
