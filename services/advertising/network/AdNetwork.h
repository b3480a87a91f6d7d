#pragma once
// The in-process ad network: the mediation manager the game's ad integration drives. It loads ads
// after a delay, shows full-screen house ads (a model of the catalogue turning, a countdown and a
// close button) for interstitials and rewarded videos, draws banners, and raises its callbacks
// from a worker thread of its own, as an ad SDK does. Its settings can make loads and shows fail
// or hang (AdNetworkSettings).
//
// Main thread: every call below. Worker thread: the callbacks set through Callbacks().
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "services/advertising/network/AdFormat.h"
#include "services/advertising/network/AdNetworkSettings.h"
#include "services/advertising/network/CallbackThread.h"
#include "services/config/AdvertisementConfig.h"

namespace Kestrum::Engine {
class GameObject;
}

namespace Kestrum::Meta::Advertising::Network {

class AdNetworkClock;
class BannerView;
class HouseAdView;

/// The callbacks of one full-screen format, raised on the network's worker thread.
struct FullscreenCallbacks {
    std::function<void()> loaded;
    std::function<void(int code, const std::string& message)> loadFailed;
    std::function<void()> shown;
    std::function<void(const std::string& message)> showFailed;
    std::function<void()> closed;
    /// Rewarded videos: the reward was earned (raised before "closed").
    std::function<void()> completed;
};

class AdNetwork {
public:
    /// Error code of a load that found no ad to fill the request.
    static constexpr int NoFillErrorCode = 509;

    explicit AdNetwork(AdNetworkSettings settings = AdNetworkSettings::Load());
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    /// Manual loading: ads load only when Load is called (otherwise the network keeps one ready).
    void SetManualLoading(bool manual) { _manualLoading = manual; }
    bool IsManualLoading() const { return _manualLoading; }

    /// Starts the network with the mediation extras (name to value); with automatic loading both
    /// full-screen formats start loading.
    void Initialize(std::map<std::string, std::string> mediationExtras);
    bool IsInitialized() const { return _initialized; }
    const std::map<std::string, std::string>& MediationExtras() const { return _extras; }

    /// Set them before Initialize.
    FullscreenCallbacks& Callbacks(AdFormat format);

    bool IsReady(AdFormat format) const;
    /// Starts a load unless one is under way or an ad is ready.
    void Load(AdFormat format);
    /// Shows the ready ad; without one it raises "failed to show".
    void Show(AdFormat format);

    /// A banner view of that size, hidden and not loaded.
    std::unique_ptr<BannerView> CreateBannerView(Config::BannerSize size);

    /// Raises every callback that has fallen due, on the worker thread; called once a frame.
    void Tick(double now);
    double Now() const { return _now; }
    AdNetworkSettings& Settings() { return _settings; }
    std::thread::id WorkerThreadId() const { return _callbacks.WorkerId(); }

    // Reports of the house ad on screen.
    void OnHouseAdAppeared(AdFormat format);
    void OnRewardEarned();
    void OnHouseAdClosed(AdFormat format);

    /// Schedules `onMain` (main thread, when due) and then `raise` (worker thread) `delay` seconds from now.
    void Schedule(double delay, std::function<void()> onMain, std::function<void()> raise);

private:
    enum class UnitState : int { Empty, Loading, Ready, Showing };
    struct Unit {
        std::atomic<int> state{static_cast<int>(UnitState::Empty)};
        FullscreenCallbacks callbacks;
    };
    struct Pending {
        double due;
        std::uint64_t order;
        std::function<void()> onMain;
        std::function<void()> raise;
    };

    Unit& UnitOf(AdFormat format) { return format == AdFormat::Rewarded ? _rewarded : _interstitial; }
    const Unit& UnitOf(AdFormat format) const { return format == AdFormat::Rewarded ? _rewarded : _interstitial; }
    static bool IsFullscreen(AdFormat format) { return format != AdFormat::Banner; }
    void SetState(AdFormat format, UnitState state) { UnitOf(format).state = static_cast<int>(state); }
    UnitState State(AdFormat format) const { return static_cast<UnitState>(UnitOf(format).state.load()); }
    /// The callback of `format` chosen by `member`, raised if it is set.
    template <class M, class... A>
    std::function<void()> Raise(AdFormat format, M member, A... args);

    AdNetworkSettings _settings;
    bool _manualLoading = false;
    bool _initialized = false;
    std::map<std::string, std::string> _extras;
    Unit _interstitial, _rewarded;
    std::uint32_t _showsCount = 0;
    double _now = 0.0;

    std::mutex _pendingMutex;
    std::vector<Pending> _pending;
    std::uint64_t _nextOrder = 0;

    Engine::Ref<Engine::GameObject> _clockObject;
    Engine::Ref<HouseAdView> _houseAd;
    CallbackThread _callbacks;
};

}  // namespace Kestrum::Meta::Advertising::Network
