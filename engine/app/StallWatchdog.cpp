/*
 * Times the gap between two beats from two threads. Beat, on the main thread, measures a gap once
 * it is over; Watch, on its own thread, polls for one that is still open. They share the last beat
 * time and _reportedOngoing through atomics, and that flag keeps a stall seen by both from
 * counting twice.
 */
#include "engine/app/StallWatchdog.h"

#include <algorithm>
#include <chrono>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"

namespace Kestrum::Engine {

namespace {

// The steady clock doesn't jump when the system time is set, so such a change can't look like a
// stall.
std::int64_t NowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

/// Stops the watchdog when its engine shuts down, while the engine's events are still there.
struct StallWatchdog::EngineLink final : EngineSubsystem {
    // Null once Stop has run, so the link doesn't call into a watchdog that may be gone.
    StallWatchdog* watchdog = nullptr;
    ~EngineLink() override {
        if (watchdog) watchdog->Stop();
    }
};

// The floor of 0.01 s keeps the polling period in Watch at 2.5 ms or more.
StallWatchdog::StallWatchdog(double thresholdSeconds) : _thresholdSeconds(std::max(0.01, thresholdSeconds)) {}

StallWatchdog::~StallWatchdog() { Stop(); }

void StallWatchdog::Start() {
    if (_running) return;
    _running = true;
    _stop = false;
    _lastBeatNanos = NowNanos();
    _reportedOngoing = false;
    _paused = false;
    _engine = Engine::Instance();
    if (_engine) {
        _frameSubscription = _engine->EndOfFramePhase.Subscribe([this] { Beat(); });
        auto link = std::make_unique<EngineLink>();
        link->watchdog = this;
        _link = &_engine->AddSubsystem(std::move(link));
    }
    _pauseSubscription = Application::PauseChanged.Subscribe([this](bool paused) { OnPauseChanged(paused); });
    // Started last, so Watch finds the state above already set.
    _thread = std::thread([this] { Watch(); });
}

void StallWatchdog::Stop() {
    if (!_running) return;
    {
        // Without the lock, the flag could change between Watch's check and its wait, and the
        // wake-up would be lost.
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    _thread.join();
    if (_link) {
        _link->watchdog = nullptr;  // the engine keeps the spent link until it shuts down
        _engine->EndOfFramePhase.Unsubscribe(_frameSubscription);
    }
    _link = nullptr;
    Application::PauseChanged.Unsubscribe(_pauseSubscription);
    _engine = nullptr;
    _running = false;
}

void StallWatchdog::Beat() {
    const std::int64_t now = NowNanos();
    const std::int64_t last = _lastBeatNanos.exchange(now);
    if (_paused) return;
    const double seconds = static_cast<double>(now - last) * 1e-9;
    // With a threshold of 2 s, a 5 s frame was normally counted by Watch already, so only its
    // length is recorded here.
    const bool reported = _reportedOngoing.exchange(false);
    if (seconds <= _thresholdSeconds) return;
    if (!reported) ++_stallCount;
    _lastStallSeconds = seconds;
    Log::Warning("[StallWatchdog] The main thread stalled for {0:F2} s", seconds);
}

void StallWatchdog::OnPauseChanged(bool paused) {
    // A backgrounded app draws no frames; the time away is no stall.
    _paused = paused;
    _lastBeatNanos = NowNanos();
    _reportedOngoing = false;
}

void StallWatchdog::Watch() {
    // For a threshold of 2 s this is min(0.1, 0.5) = 0.1 s, so an open stall is noticed after
    // about 2.1 s.
    const auto period = std::chrono::duration<double>(std::min(0.1, _thresholdSeconds / 4.0));
    std::unique_lock lock(_mutex);
    while (!_wake.wait_for(lock, period, [this] { return _stop; })) {
        if (_paused || _reportedOngoing) continue;
        const double seconds = static_cast<double>(NowNanos() - _lastBeatNanos.load()) * 1e-9;
        if (seconds <= _thresholdSeconds) continue;
        _reportedOngoing = true;
        ++_stallCount;
        Log::Warning("[StallWatchdog] The main thread has not finished a frame for {0:F2} s", seconds);
    }
}

}  // namespace Kestrum::Engine
