#pragma once
// Watches the main thread for stalls on a thread of its own, in the place of a phone's native
// "application not responding" supervisor. The main thread beats once per frame; a frame that
// takes longer than the threshold is logged with its duration when the main thread comes back,
// and a stall still going on is logged from the watchdog's thread once it passes the threshold
// (so a hang that never ends leaves a line too). Frames stop counting while the app is paused.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "engine/core/Event.h"

namespace Kestrum::Engine {

class Engine;

class StallWatchdog {
public:
    /// A frame longer than `thresholdSeconds` of real time counts as a stall.
    explicit StallWatchdog(double thresholdSeconds = DefaultThresholdSeconds);
    ~StallWatchdog();
    StallWatchdog(const StallWatchdog&) = delete;
    StallWatchdog& operator=(const StallWatchdog&) = delete;

    static constexpr double DefaultThresholdSeconds = 2.0;

    /// Starts watching the running engine's frames (the caller's frames when there is no engine:
    /// it then calls Beat itself). Starting a running watchdog does nothing. It stops by itself
    /// when that engine shuts down.
    void Start();
    /// Stops the thread and the frame beats.
    void Stop();
    bool isRunning() const { return _running; }

    /// One finished frame of the main thread; logs the stall that just ended, if any.
    void Beat();

    /// Stalls seen since the start (each counted once, when it passed the threshold or ended).
    int stallCount() const { return _stallCount.load(); }
    /// The duration of the last stall that ended, in seconds; 0 before the first.
    double lastStallSeconds() const { return _lastStallSeconds; }

private:
    struct EngineLink;
    void Watch();
    void OnPauseChanged(bool paused);

    const double _thresholdSeconds;
    bool _running = false;
    Engine* _engine = nullptr;
    EngineLink* _link = nullptr;
    SubscriptionId _frameSubscription = 0;
    SubscriptionId _pauseSubscription = 0;
    double _lastStallSeconds = 0.0;

    std::atomic<std::int64_t> _lastBeatNanos{0};
    std::atomic<bool> _paused{false};
    std::atomic<bool> _reportedOngoing{false};
    std::atomic<int> _stallCount{0};

    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stop = false;
    std::thread _thread;
};

}  // namespace Kestrum::Engine
