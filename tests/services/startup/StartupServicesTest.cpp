// The three small start-up services: the engine services' ready event, the stall watchdog in the
// place of the native supervisor, and the version a player started with.
#include <chrono>
#include <thread>

#include "common/MemoryDataStorage.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "services/startup/AnrDetector.h"
#include "services/startup/EngineServicesInitializer.h"
#include "services/startup/ProfileManager.h"
#include "support/EngineFixture.h"

using namespace Kestrum::Engine;
using namespace Kestrum::Meta::Startup;

namespace {

/// Holds the main thread up in one frame, as a long load would.
class StallingComponent final : public Component {
public:
    // Set by a test for a single frame; Update puts it back to zero.
    double stallSeconds = 0.0;
    // Sleeps in real time inside the frame, so Step does not return before the stall is over.
    // Clearing the length afterwards makes the next frame a normal one.
    void Update() override {
        if (stallSeconds <= 0.0) return;
        std::this_thread::sleep_for(std::chrono::duration<double>(stallSeconds));
        stallSeconds = 0.0;
    }
};

using StartupServicesTest = Kestrum::Tests::EngineFixture;

// A stored version wins over everything else. Without one, a finished tutorial gives the old mark
// and an unfinished one the version now running.
TEST_F(StartupServicesTest, TheInstallVersionIsRecordedOnceAndOldPlayersGetTheOldMark) {
    struct Case {
        const char* name;
        const char* stored;  // null: nothing stored
        bool tutorialComplete;
        std::string expected;
    };
    const Case cases[] = {
        {"fresh installation", nullptr, false, Application::version()},
        {"player from before versions were recorded", nullptr, true, "BEFORE_0.9.7"},
        {"later start after an update", "0.9.8", true, "0.9.8"},
        {"later start of a new player", "0.9.8", false, "0.9.8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Kestrum::Tests::MemoryDataStorage storage;
        // With null the key stays absent, which is not the same as storing an empty text.
        if (c.stored) storage.SetString("InstallVersion", c.stored);
        ProfileManager profile(storage, c.tutorialComplete);
        EXPECT_EQ(profile.InstallVersion(), c.expected);
        EXPECT_EQ(storage.strings["InstallVersion"], c.expected);
        // The next start keeps it, whatever the tutorial says by then.
        EXPECT_EQ(ProfileManager(storage, !c.tutorialComplete).InstallVersion(), c.expected);
    }
}

// The event is raised once and is not repeated for those who subscribe later, so they have to ask
// IsInitialized. The ten further frames give a second event time to show up.
TEST_F(StartupServicesTest, EngineServicesAnnounceReadinessOnceAndLateSubscribersReadTheFlag) {
    auto* services = GameObject::Create("EngineServices")->AddComponent<EngineServicesInitializer>();
    int raised = 0;
    services->OnInitialized.Subscribe([&] { ++raised; });
    LogCapture log;
    Step();
    EXPECT_FALSE(services->IsInitialized());  // ready a frame later, on the main thread
    ASSERT_TRUE(StepUntil([&] { return services->IsInitialized(); }, 5));
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(log.Contains("production"));
    int late = 0;
    services->OnInitialized.Subscribe([&] { ++late; });
    Step(10);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(late, 0);
}

TEST_F(StartupServicesTest, TheWatchdogLogsAStallWithItsDurationAndNotTheTimeInTheBackground) {
    Kestrum::Tests::MemoryDataStorage storage;
    // Frames longer than 0.25 seconds count as stalls, and the 0.6 seconds used below are well
    // past that.
    AnrDetector detector(storage, 0.25);
    LogCapture log;
    detector.Start();
    EXPECT_TRUE(log.Contains("StartAnrSupervisor"));
    auto* staller = GameObject::Create("Staller")->AddComponent<StallingComponent>();
    // Normal frames first, to show that the count does not rise without a stall.
    Step(5);
    EXPECT_EQ(detector.supervisor()->stallCount(), 0);

    staller->stallSeconds = 0.6;
    // The first frame holds the stall and the second runs normally, so the stall has ended when
    // its count and length are read.
    Step(2);
    EXPECT_EQ(detector.supervisor()->stallCount(), 1);
    EXPECT_GE(detector.supervisor()->lastStallSeconds(), 0.6);
    EXPECT_TRUE(log.Contains("[StallWatchdog] The main thread has not finished a frame for", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("[StallWatchdog] The main thread stalled for ", LogLevel::Warning));

    // A pause is time away, not a stall.
    engine->SimulatePause(true);
    // No frame runs for 0.6 seconds, which would count as a second stall if the pause were not
    // left out.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    engine->SimulatePause(false);
    Step(3);
    EXPECT_EQ(detector.supervisor()->stallCount(), 1);

    // After Stop the same stall must change nothing, and the supervisor's count can still be read.
    detector.Stop();
    EXPECT_TRUE(log.Contains("StopAnrSupervisor"));
    staller->stallSeconds = 0.6;
    Step(2);
    EXPECT_EQ(detector.supervisor()->stallCount(), 1);
}

}  // namespace
