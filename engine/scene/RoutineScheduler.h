#pragma once
// The frame routines that run at the moment: started by their host component, resumed once per
// frame when what they wait for is ready, stopped with their host.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace Kestrum::Engine {

class Component;

class RoutineScheduler {
public:
    /// Starts `routine` on `host` and runs it at once up to its first wait.
    std::shared_ptr<RoutineState> Start(Component* host, Routine routine);
    /// Stops a routine where it waits, without clean-up.
    void Stop(const std::shared_ptr<RoutineState>& state);
    void StopRoutinesOf(const Component* host);
    /// Resumes each routine whose wait is over; stops those whose host went or is inactive.
    void ResumeAll();
    std::size_t RunningCount() const;
    /// Drops every routine (the world is going).
    void Clear() { _routines.clear(); }

private:
    void ResumeOne(const std::shared_ptr<RoutineState>& state);
    static bool IsReady(RoutineState& state);

    std::vector<std::shared_ptr<RoutineState>> _routines;
};

}  // namespace Kestrum::Engine
