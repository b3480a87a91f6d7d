/*
 * Simulates an ad SDK with a small state machine per full-screen format and one queue of timed
 * steps. Load and Show move a format through Empty, Loading, Ready and Showing, and Schedule
 * queues what should follow. Tick runs the due main-thread steps and then hands their callbacks to
 * the worker thread, so without ticks no load finishes and no callback is raised. The house ad
 * reports back through the On... methods, and its closing empties the format and, with automatic
 * loading, starts the next load.
 */
#include "services/advertising/network/AdNetwork.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "services/advertising/network/AdNetworkClock.h"
#include "services/advertising/network/BannerView.h"
#include "services/advertising/network/HouseAdView.h"

namespace Kestrum::Meta::Advertising::Network {

AdNetwork::AdNetwork(AdNetworkSettings settings) : _settings(settings), _now(Engine::Time::realtimeSinceStartup()) {}

AdNetwork::~AdNetwork() {
    // The clock and the house ad hold plain pointers back to this object, so those are cleared
    // before the engine is asked to destroy them.
    if (auto* clock = _clockObject.Get()) {
        if (auto* component = clock->GetComponent<AdNetworkClock>()) component->network = nullptr;
        Engine::Destroy(clock);
    }
    if (auto* view = _houseAd.Get()) {
        view->network = nullptr;
        Engine::Destroy(&view->gameObject());
    }
}

FullscreenCallbacks& AdNetwork::Callbacks(AdFormat format) { return UnitOf(format).callbacks; }

template <class M, class... A>
std::function<void()> AdNetwork::Raise(AdFormat format, M member, A... args) {
    // The callback is looked up when the step runs, not when it is scheduled, so one that is unset
    // by then is skipped. The arguments are copied into the closure.
    return [this, format, member, args...] {
        auto& callback = UnitOf(format).callbacks.*member;
        if (callback) callback(args...);
    };
}

void AdNetwork::Initialize(std::map<std::string, std::string> mediationExtras) {
    if (_initialized) return;
    _extras = std::move(mediationExtras);
    _initialized = true;
    // Due times count from _now, so it is brought up to date before the first loads are scheduled.
    _now = Engine::Time::realtimeSinceStartup();
    auto* clock = Engine::GameObject::Create("AdNetwork");
    Engine::DontDestroyOnLoad(*clock);
    clock->AddComponent<AdNetworkClock>()->network = this;
    _clockObject = clock;
    Engine::Log::Info("[AdNetwork] Initialized, {0} loading", _manualLoading ? "manual" : "automatic");
    if (!_manualLoading) {
        Load(AdFormat::Interstitial);
        Load(AdFormat::Rewarded);
    }
}

// The format check matters because UnitOf maps Banner to the interstitial's unit; without it a
// banner query would report the interstitial's state.
bool AdNetwork::IsReady(AdFormat format) const { return IsFullscreen(format) && State(format) == UnitState::Ready; }

void AdNetwork::Load(AdFormat format) {
    if (!_initialized || !IsFullscreen(format) || State(format) != UnitState::Empty) return;
    SetState(format, UnitState::Loading);
    const auto& switches = _settings[format];
    if (switches.hangLoad) return;  // the request never comes back
    if (switches.failLoad) {
        Schedule(
            switches.loadDelaySeconds,
            [this, format] {
                // The unit is emptied before loadFailed is raised, so a new Load is possible by
                // then. With a delay of 1 s and a retry time of 10 s, a load requested at 0 fails
                // at about 1 and is repeated at about 11.
                SetState(format, UnitState::Empty);
                if (!_manualLoading)
                    Schedule(
                        _settings.retryAfterSeconds, [this, format] { Load(format); }, nullptr);
            },
            Raise(format, &FullscreenCallbacks::loadFailed, NoFillErrorCode,
                  std::string("No fill: the house has no ad for this request")));
        return;
    }
    Schedule(
        switches.loadDelaySeconds, [this, format] { SetState(format, UnitState::Ready); },
        Raise(format, &FullscreenCallbacks::loaded));
}

void AdNetwork::Show(AdFormat format) {
    if (!IsFullscreen(format)) return;
    if (State(format) != UnitState::Ready) {
        // Zero delay still goes through the queue, so the caller never gets the callback from
        // inside Show.
        Schedule(0.0, nullptr, Raise(format, &FullscreenCallbacks::showFailed, std::string("No ad is ready to show")));
        return;
    }
    const auto& switches = _settings[format];
    if (switches.hangShow) {
        SetState(format, UnitState::Showing);  // taken, and never shown nor closed
        return;
    }
    if (switches.failShow) {
        SetState(format, UnitState::Empty);
        Schedule(
            0.0,
            [this, format] {
                if (!_manualLoading) Load(format);
            },
            Raise(format, &FullscreenCallbacks::showFailed, std::string("The house ad could not be shown")));
        return;
    }
    SetState(format, UnitState::Showing);
    _houseAd = HouseAdView::Create(*this, format, _showsCount++);
}

void AdNetwork::OnHouseAdAppeared(AdFormat format) {
    Schedule(0.0, nullptr, Raise(format, &FullscreenCallbacks::shown));
}

void AdNetwork::OnRewardEarned() { Schedule(0.0, nullptr, Raise(AdFormat::Rewarded, &FullscreenCallbacks::completed)); }

void AdNetwork::OnHouseAdClosed(AdFormat format) {
    _houseAd = nullptr;
    SetState(format, UnitState::Empty);
    Schedule(
        0.0,
        [this, format] {
            if (!_manualLoading) Load(format);
        },
        Raise(format, &FullscreenCallbacks::closed));
}

std::unique_ptr<BannerView> AdNetwork::CreateBannerView(Config::BannerSize size) {
    return std::make_unique<BannerView>(*this, size);
}

void AdNetwork::Schedule(double delay, std::function<void()> onMain, std::function<void()> raise) {
    std::lock_guard lock(_pendingMutex);
    // A negative delay counts as zero. The order number breaks ties between equal due times, so a
    // reward reported before the close is also raised before it.
    _pending.push_back({_now + std::max(0.0, delay), _nextOrder++, std::move(onMain), std::move(raise)});
}

void AdNetwork::Tick(double now) {
    _now = now;
    // What falls due now, in the order it was scheduled; what those steps schedule at once joins in.
    std::vector<std::function<void()>> raises;
    while (true) {
        Pending next;
        {
            // The lock covers only the picking of a step. Main steps call Schedule, which takes
            // the same mutex, so running them under the lock would deadlock.
            std::lock_guard lock(_pendingMutex);
            auto due = std::min_element(_pending.begin(), _pending.end(), [](const Pending& a, const Pending& b) {
                return a.due != b.due ? a.due < b.due : a.order < b.order;
            });
            if (due == _pending.end() || due->due > now) break;
            next = std::move(*due);
            _pending.erase(due);
        }
        if (next.onMain) next.onMain();
        if (next.raise) raises.push_back(std::move(next.raise));
    }
    // Callbacks go out after all due main steps have run, so they find the states those steps left
    // behind.
    _callbacks.RunAndWait(std::move(raises));
}

}  // namespace Kestrum::Meta::Advertising::Network
