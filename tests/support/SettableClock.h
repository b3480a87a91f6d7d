#pragma once
// A time service whose clock the test sets and moves, registered for the test's lifetime.
#include <chrono>
#include <cstdint>
#include <memory>

#include "application/services/ServicesProvider.h"
#include "application/time/TimeService.h"

namespace Kestrum::Tests {

class SettableClock final : public Infrastructure::Time::ITimeService {
public:
    /// 2026-12-25 10:00:00 UTC.
    static constexpr std::int64_t Start = 1798192800;

    Infrastructure::Time::UtcDateTime CurrentTimeUtc() const override {
        return Infrastructure::Time::UtcDateTime(std::chrono::seconds(now));
    }
    void Advance(std::int64_t seconds) { now += seconds; }

    /// A clock registered as the time service.
    static std::shared_ptr<SettableClock> Register() {
        auto clock = std::make_shared<SettableClock>();
        Infrastructure::Services::ServicesProvider::RegisterService<Infrastructure::Time::ITimeService>(clock);
        return clock;
    }

    std::int64_t now = Start;
};

}  // namespace Kestrum::Tests
