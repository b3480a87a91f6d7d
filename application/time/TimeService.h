#pragma once
// UTC time from a reference taken once at start plus the real time elapsed since, so that a
// device clock changed during play does not move it.
#include <chrono>

#include "engine/core/Task.h"

namespace Kestrum::Infrastructure::Time {

/// A UTC date and time with microsecond resolution.
using UtcDateTime = std::chrono::sys_time<std::chrono::microseconds>;

class ITimeService {
public:
    virtual ~ITimeService() = default;
    virtual UtcDateTime CurrentTimeUtc() const = 0;
};

class TimeService final : public ITimeService {
public:
    /// Takes the reference; the task completes when it has been taken.
    Engine::Task<> InitializeAsync();
    UtcDateTime CurrentTimeUtc() const override;

private:
    /// The reference time: the device's UTC clock, read at once.
    static UtcDateTime TryGetInternetTime();

    UtcDateTime _startServerTime{};
    double _referenceRealtime = 0.0;
};

}  // namespace Kestrum::Infrastructure::Time
