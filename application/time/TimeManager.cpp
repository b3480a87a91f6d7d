/*
 * Gets whole seconds by integer division of the system clock's microseconds: 1999999 gives 1.
 */
#include "application/time/TimeManager.h"

#include "engine/core/Time.h"

namespace Kestrum::Infrastructure::Time {

int TimeManager::CurrentUnixTime() { return static_cast<int>(Engine::SystemClock::UtcNowMicroseconds() / 1000000); }

}  // namespace Kestrum::Infrastructure::Time
