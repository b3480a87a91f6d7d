/*
 * Pairs one UTC reading with the engine's realtime counter, then derives later times from that
 * counter alone; InitializeAsync must run before CurrentTimeUtc is meaningful.
 */
#include "application/time/TimeService.h"

#include <cmath>
#include <exception>

#include "engine/core/Time.h"

namespace Kestrum::Infrastructure::Time {

UtcDateTime TimeService::TryGetInternetTime() {
    return UtcDateTime(std::chrono::microseconds(Engine::SystemClock::UtcNowMicroseconds()));
}

Engine::Task<> TimeService::InitializeAsync() {
    Engine::Task<> task;
    try {
        // Both readings are taken back to back, since a gap between them would become a constant
        // offset in later answers.
        _startServerTime = TryGetInternetTime();
        _referenceRealtime = Engine::Time::realtimeSinceStartup();
        task.SetResult();
    } catch (const std::exception& e) {
        task.SetError(e.what());
    }
    return task;
}

UtcDateTime TimeService::CurrentTimeUtc() const {
    double elapsed = Engine::Time::realtimeSinceStartup() - _referenceRealtime;
    return _startServerTime + std::chrono::microseconds(static_cast<long long>(std::llround(elapsed * 1e6)));
}

}  // namespace Kestrum::Infrastructure::Time
