/*
 * Looks up the time service on every call rather than keeping it, so the answer switches to the
 * service's clock as soon as one is linked.
 */
#include "application/time/GameClock.h"

#include <chrono>

#include "application/links/Links.h"
#include "application/time/TimeManager.h"
#include "application/time/TimeService.h"

namespace Kestrum::Infrastructure::Time {

std::int64_t GameClock::UnixSeconds() {
    if (auto* time = Links::FindLink<ITimeService>())
        return std::chrono::duration_cast<std::chrono::seconds>(time->CurrentTimeUtc().time_since_epoch()).count();
    return TimeManager::CurrentUnixTime();
}

}  // namespace Kestrum::Infrastructure::Time
