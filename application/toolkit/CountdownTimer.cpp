#include "application/toolkit/CountdownTimer.h"

#include "application/time/IScheduler.h"
#include "engine/core/Time.h"

namespace Kestrum::Toolkit {

CountdownTimer::CountdownTimer(Infrastructure::Time::IScheduler& scheduler) : _scheduler(scheduler) {}

CountdownTimer::~CountdownTimer() {
    // The routine checks the flag before it touches the timer again, so a pending wait is harmless.
    if (_cancelled) *_cancelled = true;
}

void CountdownTimer::Start(int durationSeconds) {
    Stop();
    _duration = durationSeconds;
    _remainingTime = durationSeconds;
    if (durationSeconds <= 0) {
        // Nothing to count: a timer that never ticks must still end instead of reporting a run forever.
        OnCompleted.Raise();
        return;
    }
    _isRunning = true;
    _cancelled = std::make_shared<bool>(false);
    _routine = _scheduler.StartRoutine(RunLoop(_cancelled));
}

void CountdownTimer::Stop() {
    if (!_isRunning) return;
    if (_cancelled) *_cancelled = true;
    _cancelled.reset();
    _isRunning = false;
}

Engine::Routine CountdownTimer::RunLoop(std::shared_ptr<bool> cancelled) {
    while (!*cancelled && _remainingTime > 0) {
        const double until = Engine::Time::realtimeSinceStartup() + 1.0;
        // The routine's frame keeps the flag alive; the wait captures plain values only (see Routine.h).
        const bool* flag = cancelled.get();
        co_await Engine::WaitUntil(
            [flag, until] { return *flag || Engine::Time::realtimeSinceStartup() >= until - 1e-6; });
        if (*cancelled) co_return;
        --_remainingTime;
        OnTick.Raise(_remainingTime);
        if (*cancelled) co_return;  // a tick handler stopped or restarted the timer
        if (_remainingTime <= 0) {
            _isRunning = false;
            _cancelled.reset();
            OnCompleted.Raise();
            co_return;
        }
    }
}

}  // namespace Kestrum::Toolkit
