#pragma once
// A countdown in whole seconds of real time, for plain objects: ticks once a second with the
// seconds left and reports when it has run out. Its run loop is a routine of the scheduler.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace Kestrum::Infrastructure::Time {
class IScheduler;
}

namespace Kestrum::Toolkit {

class CountdownTimer {
public:
    explicit CountdownTimer(Infrastructure::Time::IScheduler& scheduler);
    ~CountdownTimer();
    CountdownTimer(const CountdownTimer&) = delete;
    CountdownTimer& operator=(const CountdownTimer&) = delete;

    /// Raised each second with the whole seconds left (the last tick says 0).
    Engine::Event<int> OnTick;
    /// Raised once the countdown has reached 0; not raised by Stop.
    Engine::Event<> OnCompleted;

    bool IsRunning() const { return _isRunning; }
    int Duration() const { return _duration; }
    int RemainingTime() const { return _remainingTime; }

    /// Counts down from `durationSeconds`. A run still in progress is stopped first, so that two
    /// loops never count the same timer down; 0 or less completes at once.
    void Start(int durationSeconds);
    /// Ends a run quietly (no OnCompleted).
    void Stop();

private:
    Engine::Routine RunLoop(std::shared_ptr<bool> cancelled);

    Infrastructure::Time::IScheduler& _scheduler;
    /// The current run's cancellation flag; set to true to cancel it.
    std::shared_ptr<bool> _cancelled;
    Engine::RoutineHandle _routine;
    bool _isRunning = false;
    int _duration = 0;
    int _remainingTime = 0;
};

}  // namespace Kestrum::Toolkit
