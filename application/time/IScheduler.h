#pragma once
// A per-frame tick and a host for frame routines, for services that are not components.
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace Kestrum::Infrastructure::Time {

class IScheduler {
public:
    virtual ~IScheduler() = default;
    /// Raised once per frame with the frame's delta time, while there are subscribers.
    virtual Engine::SubscriptionId SubscribeTick(std::function<void(float)> handler) = 0;
    virtual void UnsubscribeTick(Engine::SubscriptionId id) = 0;
    /// Runs a routine hosted by the scheduler, so it survives scene changes.
    virtual Engine::RoutineHandle StartRoutine(Engine::Routine routine) = 0;
    virtual void StopRoutine(const Engine::RoutineHandle& handle) = 0;
};

}  // namespace Kestrum::Infrastructure::Time
