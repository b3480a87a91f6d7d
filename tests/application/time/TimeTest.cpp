/*
 * Tests the scheduler, the time service and the session timer against simulated frames of 1/60 s
 * and a device clock that can be shifted. Step moves game and real time on, while
 * SetOffsetForTests moves the device clock alone, and the difference between the two is what most
 * checks rest on. Clock offset and time scale are global, so the fixture puts both back after each
 * test.
 */
#include "application/time/Scheduler.h"
#include "application/time/SessionTimeManager.h"
#include "application/time/TimeManager.h"
#include "application/time/TimeService.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace Kestrum::Infrastructure::Time;
using namespace Kestrum::Engine;

class TimeTest : public Kestrum::Tests::EngineFixture {
protected:
    void TearDown() override {
        SystemClock::SetOffsetForTests(0);
        Kestrum::Engine::Time::SetTimeScale(1.0f);
        EngineFixture::TearDown();
    }
};

TEST_F(TimeTest, SchedulerTicksSubscribersAfterRoutinesAndHostsRoutines) {
    auto* scheduler = GameObject::Create("Scheduler")->AddComponent<Scheduler>();
    std::vector<float> ticks;
    int lateCalls = 0;
    SubscriptionId first = scheduler->SubscribeTick([&](float dt) {
        ticks.push_back(dt);
        // The size check lets this run once; otherwise every frame would add another subscriber.
        if (ticks.size() == 1) scheduler->SubscribeTick([&](float) { ++lateCalls; });
    });
    Step();
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_FLOAT_EQ(ticks[0], 1.0f / 60.0f);
    EXPECT_EQ(lateCalls, 0);  // added during the raise: first called on the next frame
    Step();
    EXPECT_EQ(lateCalls, 1);
    scheduler->UnsubscribeTick(first);
    Step();
    EXPECT_EQ(ticks.size(), 2u);

    int frames = 0;
    // The coroutine reaches frames through the closure object, so the lambda is kept in a named
    // variable that outlives the routine.
    auto routine = [&]() -> Routine {
        while (true) {
            ++frames;
            co_await NextFrame();
        }
    };
    IScheduler* asInterface = scheduler;
    auto handle = asInterface->StartRoutine(routine());
    Step(2);
    // The body runs to its first co_await inside StartRoutine, which counts 1, and the two frames
    // add one each.
    EXPECT_EQ(frames, 3);
    asInterface->StopRoutine(handle);
    Step(2);
    EXPECT_EQ(frames, 3);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(TimeTest, TimeServiceFollowsRealTimeNotTheDeviceClockOrTimeScale) {
    TimeService service;
    auto task = service.InitializeAsync();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    UtcDateTime reference = service.CurrentTimeUtc();
    int unixBefore = TimeManager::CurrentUnixTime();

    Kestrum::Engine::Time::SetTimeScale(0.0f);          // the game clock stands still
    SystemClock::SetOffsetForTests(-3600LL * 1000000);  // the player turns the device clock back an hour
    Step(600);                                          // 10 s of real time
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(service.CurrentTimeUtc() - reference);
    EXPECT_NEAR(static_cast<double>(elapsed.count()), 10000.0, 1.0);
    // 600 simulated frames add nothing to Unix time; the bound only leaves room for one second
    // passing while the test runs.
    EXPECT_LE(TimeManager::CurrentUnixTime() - unixBefore, -3599);  // Unix time follows the device at once
}

TEST_F(TimeTest, SessionRestartsOnlyAfterPausesLongerThanTheTimeout) {
    auto* session = GameObject::Create("Session")->AddComponent<SessionTimeManager>();
    EXPECT_FLOAT_EQ(session->SessionDuration(), 0.0f);
    EXPECT_EQ(SessionTimeManager::Instance(), session);
    struct Case {
        long long pauseSeconds;
        bool newSession;
    };
    // The limit itself still belongs to the old session: 3600 s keeps it and 3601 s starts a new
    // one.
    const Case cases[] = {{50 * 60, false}, {3600, false}, {3601, true}, {2 * 3600, true}};
    long long clock = 0;
    for (const auto& c : cases) {
        Step(60);
        float before = session->SessionDuration();
        ASSERT_GT(before, 0.0f);
        engine->SimulatePause(true);
        // The offset is absolute, so pauses add up: 3000, 6600, 10201 and 17401 s. It must change
        // between pause and resume to count as time away.
        clock += c.pauseSeconds * 1000000;
        SystemClock::SetOffsetForTests(clock);
        engine->SimulatePause(false);
        if (c.newSession)
            EXPECT_FLOAT_EQ(session->SessionDuration(), 0.0f) << c.pauseSeconds;
        else
            EXPECT_FLOAT_EQ(session->SessionDuration(), before) << c.pauseSeconds;
    }
    Step(10);
    session->RestartSession();
    EXPECT_FLOAT_EQ(session->SessionDuration(), 0.0f);
}
