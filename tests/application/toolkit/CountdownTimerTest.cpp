/*
 * Runs the countdown on a real scheduler and records what its events report. Start begins a
 * routine that raises OnTick with the seconds left after each full second and OnCompleted at the
 * end, and Stop or a new Start ends the earlier run. Steps go a little beyond whole seconds
 * because a wait may end up to a frame late.
 */
#include <vector>

#include "application/time/Scheduler.h"
#include "application/toolkit/CountdownTimer.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

using Kestrum::Toolkit::CountdownTimer;

class CountdownTimerTest : public Kestrum::Tests::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scheduler =
            Kestrum::Engine::GameObject::Create("Scheduler")->AddComponent<Kestrum::Infrastructure::Time::Scheduler>();
    }
    /// Records each tick with the real time it came at, and the completion.
    void Watch(CountdownTimer& timer) {
        // The handlers write into the fixture, which outlives the timers that the tests keep as
        // locals.
        timer.OnTick.Subscribe([this](int left) {
            ticks.push_back(left);
            tickTimes.push_back(Kestrum::Engine::Time::realtimeSinceStartup());
        });
        timer.OnCompleted.Subscribe([this] { ++completions; });
    }
    Kestrum::Infrastructure::Time::Scheduler* scheduler = nullptr;
    std::vector<int> ticks;
    std::vector<double> tickTimes;
    int completions = 0;
};

TEST_F(CountdownTimerTest, ThreeSecondsTickTwoOneZeroOneSecondApartThenComplete) {
    CountdownTimer timer(*scheduler);
    Watch(timer);
    timer.Start(3);
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_EQ(timer.Duration(), 3);
    Step(59);
    EXPECT_TRUE(ticks.empty());  // not before a full second
    // 239 frames in all, almost a second more than needed, so a tick below zero or a second
    // completion would show.
    Step(3 * 60);
    EXPECT_EQ(ticks, (std::vector<int>{2, 1, 0}));
    ASSERT_EQ(tickTimes.size(), 3u);
    EXPECT_NEAR(tickTimes[1] - tickTimes[0], 1.0, 1.0 / 60.0 + 1e-6);
    EXPECT_NEAR(tickTimes[2] - tickTimes[1], 1.0, 1.0 / 60.0 + 1e-6);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(timer.RemainingTime(), 0);
}

TEST_F(CountdownTimerTest, StoppingAfterTheFirstTickRaisesNoCompletion) {
    CountdownTimer timer(*scheduler);
    Watch(timer);
    timer.Start(3);
    Step(61);
    ASSERT_EQ(ticks, (std::vector<int>{2}));
    timer.Stop();
    EXPECT_FALSE(timer.IsRunning());
    Step(5 * 60);
    EXPECT_EQ(ticks, (std::vector<int>{2}));
    EXPECT_EQ(completions, 0);
}

TEST_F(CountdownTimerTest, RestartingARunningTimerCountsOnceASecondFromTheNewDuration) {
    CountdownTimer timer(*scheduler);
    Watch(timer);
    timer.Start(5);
    Step(61);
    // Restarted just after the tick that left 4. The 180 frames that follow are longer than the
    // new 2 s, so a surviving first loop would add ticks of its own.
    timer.Start(2);
    Step(3 * 60);
    // One loop only: the first run's pending second does not tick the new run down as well.
    EXPECT_EQ(ticks, (std::vector<int>{4, 1, 0}));
    EXPECT_EQ(completions, 1);
}

TEST_F(CountdownTimerTest, ZeroDurationCompletesAtOnceAndADestroyedTimerLeavesItsRoutineHarmless) {
    {
        CountdownTimer timer(*scheduler);
        Watch(timer);
        timer.Start(0);
        // Completed inside Start, with no frame stepped and no tick raised.
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(timer.IsRunning());
        // Leaves a routine waiting when the timer is destroyed at the closing brace.
        timer.Start(10);
    }
    Step(2 * 60);  // the timer is gone while its routine still waits
    EXPECT_TRUE(ticks.empty());
}
