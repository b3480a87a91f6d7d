/*
 * Puts the shared frame clock back to its starting values and reads the wall clock. Reset leaves
 * SystemClock's offset alone, so a test must clear that itself.
 */
#include "engine/core/Time.h"

#include <chrono>

namespace Kestrum::Engine {

void Time::Reset() {
    _deltaTime = _unscaledDeltaTime = 0.0f;
    _time = _unscaledTime = _realtime = _fixedTime = 0.0;
    _timeScale = 1.0f;
    _fixedDeltaTime = 0.02f;
    _frameCount = 0;
    _inFixedStep = false;
}

std::int64_t SystemClock::UtcNowMicroseconds() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(now).count() + _offset;
}

}  // namespace Kestrum::Engine
