#pragma once
// Game and real time of the current frame. Set by the engine at the start of each frame.
#include <cstdint>

namespace Kestrum::Engine {

class Time {
public:
    /// Scaled seconds since the previous frame (0 while timeScale is 0).
    static float deltaTime() { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    static float unscaledDeltaTime() { return _unscaledDeltaTime; }
    /// Scaled seconds since start.
    static double time() { return _time; }
    static double unscaledTime() { return _unscaledTime; }
    /// Real seconds since start, unaffected by time scale and game pauses. Headless runs use the
    /// fixed frame clock, so they repeat exactly.
    static double realtimeSinceStartup() { return _realtime; }
    static float timeScale() { return _timeScale; }
    static void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    static float fixedDeltaTime() { return _fixedDeltaTime; }
    static void SetFixedDeltaTime(float dt) { _fixedDeltaTime = dt; }
    static double fixedTime() { return _fixedTime; }
    static std::int64_t frameCount() { return _frameCount; }
    static bool inFixedTimeStep() { return _inFixedStep; }

private:
    friend class World;
    friend class Engine;
    static void Reset();

    static inline float _deltaTime = 0.0f;
    static inline float _unscaledDeltaTime = 0.0f;
    static inline double _time = 0.0;
    static inline double _unscaledTime = 0.0;
    static inline double _realtime = 0.0;
    static inline float _timeScale = 1.0f;
    static inline float _fixedDeltaTime = 0.02f;
    static inline double _fixedTime = 0.0;
    static inline std::int64_t _frameCount = 0;
    static inline bool _inFixedStep = false;
};

/// The device's wall clock. Tests move it to check what follows it and what does not.
class SystemClock {
public:
    /// Microseconds since 1970-01-01 UTC on the device clock (plus the test offset).
    static std::int64_t UtcNowMicroseconds();
    static void SetOffsetForTests(std::int64_t microseconds) { _offset = microseconds; }

private:
    static inline std::int64_t _offset = 0;
};

}  // namespace Kestrum::Engine
