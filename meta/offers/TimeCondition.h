#pragma once
// Met inside a date window ("Time"): from the start, inclusive, to the end, exclusive. A side
// left out does not limit.
#include <functional>
#include <optional>

#include "meta/offers/Condition.h"
#include "meta/offers/UtcClock.h"

namespace Kestrum::Meta::Offers {

class TimeCondition final : public Condition {
public:
    using Clock = std::function<Infrastructure::Values::DateTime()>;

    TimeCondition(std::optional<Infrastructure::Values::DateTime> startDate,
                  std::optional<Infrastructure::Values::DateTime> endDate, Clock clock = &UtcClock::Now)
        : _startDate(startDate), _endDate(endDate), _clock(std::move(clock)) {}
    bool Check() const override {
        const auto now = _clock().Ticks;
        if (_startDate && now < _startDate->Ticks) return false;
        return !(_endDate && now >= _endDate->Ticks);
    }

private:
    std::optional<Infrastructure::Values::DateTime> _startDate;
    std::optional<Infrastructure::Values::DateTime> _endDate;
    Clock _clock;
};

}  // namespace Kestrum::Meta::Offers
