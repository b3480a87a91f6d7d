// The advertisement manager over the mediation integration and the in-process ad network:
// placements, pacing, rewarded videos and their waits, the mute, and the rank gate.
#include "AdsFixture.h"
#include "application/sound/SoundPlayerService.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace Kestrum;
using namespace Kestrum::Meta::Advertising;

namespace {

// The tests step frames until enough game time has passed or an ad has loaded, then make calls on
// the manager. They change the progress and rank objects after the manager has started, and the
// manager sees the new values on its next call, so no restart is needed between expectations.
class ManagerTest : public Tests::AdsFixture {
protected:
    // One listed placement and a 30 s interval: tests pass 31 s to be just beyond it, and any
    // other placement counts as not listed.
    static constexpr const char* StageOnly =
        R"({"interstitialsPoints": ["StageCompleted"], "interstitialsDefaultInterval": 30})";

    /// Steps until `seconds` of game time have passed since the manager was made.
    void PassSeconds(float seconds) {
        // The clock starts with the manager and restarts when an interstitial shows, so the helper
        // counts from the start only until the first show. Two calls in a row do not add up:
        // PassSeconds(9) and then PassSeconds(11) end at 11 s, not 20 s.
        StepUntil([&] { return manager->SecondsSinceLastInterstitial() > seconds; }, 100000);
    }
};

}  // namespace

TEST_F(ManagerTest, APlacementNotListedRunsTheActionAtOnceWithoutAnyEvent) {
    StartManager(StageOnly);
    PassSeconds(31.0f);
    // The interval has passed and an ad is loaded, so the placement is the only reason left for a
    // refusal.
    ASSERT_TRUE(WaitUntilLoaded(AdType::Interstitial));
    int done = 0;
    EXPECT_FALSE(manager->TryShowInterstitial(Placement::StartBuilding, [&] { ++done; }));
    // No frame is stepped in between: the action ran inside the refused call, so a caller may hang
    // its scene change on it.
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_FALSE(manager->CanShowInterstitial(Placement::StartBuilding));
    // The same moment allows the listed placement, which shows that the refusal above came from
    // the list.
    EXPECT_TRUE(manager->CanShowInterstitial(Placement::StageCompleted));
}

TEST_F(ManagerTest, TheIntervalStepsWithTheCompletedModels) {
    StartManager(
        R"({"interstitialsPoints": ["StageCompleted"], "interstitialsIntervalsOnCompletedModels": {"3": 60, "10": 45},
                     "interstitialsDefaultInterval": 30})");
    // Each key is the number of completed models at which its interval stops applying. 0 to 2
    // models are below 3 and give 60 s, 3 to 9 are below 10 and give 45 s, and from 10 on no key
    // is left, so the default of 30 s holds.
    const std::pair<int, float> steps[] = {{0, 60.0f}, {2, 60.0f}, {3, 45.0f}, {9, 45.0f}, {10, 30.0f}, {50, 30.0f}};
    for (auto [models, interval] : steps) {
        progress->completedModels = models;
        EXPECT_FLOAT_EQ(manager->GetShowInterval(), interval) << models << " models";
    }
    // With {"3": 60}: 45 s after start is too early for 2 completed models, late enough for 3.
    StartManager(
        R"({"interstitialsPoints": ["StageCompleted"], "interstitialsIntervalsOnCompletedModels": {"3": 60}})");
    // 45 s lies between the two intervals in play: below the 60 s for fewer than 3 models and
    // above the default that applies from 3 on.
    PassSeconds(45.0f);
    progress->completedModels = 2;
    EXPECT_FALSE(manager->CanShowInterstitial(Placement::StageCompleted));
    progress->completedModels = 3;
    EXPECT_TRUE(manager->CanShowInterstitial(Placement::StageCompleted));
}

TEST_F(ManagerTest, NoInterstitialBeforeOneIntervalAfterStartAndNoneBeforeTheTutorial) {
    StartManager(StageOnly);
    ASSERT_TRUE(WaitUntilLoaded(AdType::Interstitial));
    int done = 0;
    // The ad has already loaded, so the refusal comes from the clock alone.
    EXPECT_FALSE(manager->CanShowInterstitial(Placement::StageCompleted));
    EXPECT_FALSE(manager->TryShowInterstitial(Placement::StageCompleted, [&] { ++done; }));
    EXPECT_EQ(done, 1);  // play goes on
    EXPECT_EQ(HouseAd::Current(), nullptr);
    PassSeconds(31.0f);
    // The interval is over by now, which leaves the tutorial as the only thing that can block the
    // show. The flag is flipped on the running manager and has to count at once in both
    // directions.
    progress->tutorialComplete = false;
    EXPECT_FALSE(manager->CanShowInterstitial(Placement::StageCompleted));
    progress->tutorialComplete = true;
    EXPECT_TRUE(manager->CanShowInterstitial(Placement::StageCompleted));
}

TEST_F(ManagerTest, AnInterstitialShowsMutedCompletesOnceAndRestartsTheInterval) {
    auto* sound = Engine::GameObject::Create("Sound")->AddComponent<Infrastructure::Sound::SoundPlayerService>();
    // The service is registered before the manager starts, and the mute is then read from this
    // same instance.
    Infrastructure::Services::ServicesProvider::RegisterService<Infrastructure::Sound::SoundPlayerService>(sound);
    StartManager(StageOnly);
    PassSeconds(31.0f);
    int done = 0;
    ASSERT_TRUE(manager->TryShowInterstitial(Placement::StageCompleted, [&] { ++done; }));
    // The mute is already on when TryShowInterstitial returns, before a single frame has run, so
    // no game sound can overlap the start of the ad.
    EXPECT_TRUE(sound->isMuted());
    EXPECT_TRUE(manager->IsFullscreenAdShowing());
    // The action runs as soon as the ad has appeared, not when it is closed. The mute ends and the
    // interval restarts at that point too, while the ad is still open.
    ASSERT_TRUE(StepUntil([&] { return done > 0; }, 10));
    EXPECT_FALSE(sound->isMuted());
    EXPECT_LT(manager->SecondsSinceLastInterstitial(), 1.0f);
    EXPECT_FALSE(manager->CanShowInterstitial(Placement::StageCompleted));
    ASSERT_TRUE(CloseHouseAd());
    // A few more frames give the close time to arrive; it must not run the action a second time.
    Step(5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"Video_Ads_Available success", "Video_Ads_Watch watched"}));
    // The parameters are kept in the same order as the events, so index 0 belongs to the
    // availability event. std::get throws if a value was sent with another type, so the type is
    // checked along with the content.
    EXPECT_EQ(std::get<std::string>(analytics->parameters[0].at("AdType")), "interstitial");
    EXPECT_EQ(std::get<std::string>(analytics->parameters[0].at("Placement")), "stage_completed");
    EXPECT_EQ(std::get<bool>(analytics->parameters[0].at("Connection")), true);
}

TEST_F(ManagerTest, ARewardedVideoDelaysTheNextInterstitialOnlyWhenConfiguredTo) {
    for (bool interstitialsOnly : {true, false}) {
        SCOPED_TRACE(interstitialsOnly);
        // No default interval is given here, so the built-in 30 s applies and the 31 s below are
        // enough.
        StartManager(
            std::string(R"({"interstitialsPoints": ["StageCompleted"], "saveLastShowTimeOnInterstitialsOnly": )") +
            (interstitialsOnly ? "true}" : "false}"));
        PassSeconds(31.0f);
        ASSERT_TRUE(WaitUntilLoaded(AdType::RewardedVideo));
        std::vector<bool> ends;
        ASSERT_TRUE(manager->TryShowRewarded([&](bool aborted) { ends.push_back(aborted); }, nullptr, "level_award"));
        // The reward has to be earned before the close, otherwise the video would end as aborted.
        ASSERT_TRUE(StepUntil([] { return HouseAd::Current() && HouseAd::Current()->RewardEarned(); }, 300));
        ASSERT_TRUE(CloseHouseAd());
        ASSERT_TRUE(StepUntil([&] { return !ends.empty(); }, 10));
        EXPECT_EQ(ends, std::vector<bool>{false});
        // With the setting true, the video leaves the clock at more than 31 s and an interstitial
        // may show right away. With false, the video restarted the clock and the next interstitial
        // has to wait.
        EXPECT_EQ(manager->CanShowInterstitial(Placement::StageCompleted), interstitialsOnly);
        // The old manager goes before the next round creates its own, so the two never run side by
        // side.
        Engine::Destroy(&manager->gameObject());
        Step();
    }
}

TEST_F(ManagerTest, ARewardedVideoClosedEarlyReportsAbortedAndTheWatchEventSaysCanceled) {
    StartManager();
    ASSERT_TRUE(WaitUntilLoaded(AdType::RewardedVideo));
    std::vector<bool> ends;
    int failed = 0;
    ASSERT_TRUE(
        manager->TryShowRewarded([&](bool aborted) { ends.push_back(aborted); }, [&] { ++failed; }, "level_award"));
    // The ad is closed without waiting for RewardEarned. That is an ending with aborted set to
    // true and not a failure, so the failure action must stay at 0.
    ASSERT_TRUE(CloseHouseAd());
    ASSERT_TRUE(StepUntil([&] { return !ends.empty(); }, 10));
    Step(5);
    EXPECT_EQ(ends, std::vector<bool>{true});
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(analytics->events.back(), "Video_Ads_Watch canceled");
}

TEST_F(ManagerTest, ARewardedRequestBeforeTheVideoLoadsWaitsAndStartsItWithoutASecondTap) {
    auto settings = QuickSettings();
    // Two seconds are about 120 frames at 60 per second, so the request below comes well before
    // the video is there, and the limit of 200 frames further down leaves room for the load.
    settings[Network::AdFormat::Rewarded].loadDelaySeconds = 2.0f;
    StartManager("{}", settings);
    Step();
    std::vector<bool> ends;
    int failed = 0;
    // False means only that nothing shows yet. Neither action has run, and the manager holds on to
    // both until the video has loaded.
    EXPECT_FALSE(
        manager->TryShowRewarded([&](bool aborted) { ends.push_back(aborted); }, [&] { ++failed; }, "level_award"));
    EXPECT_TRUE(manager->IsWaitingForRewarded());
    EXPECT_EQ(failed, 0);
    ASSERT_TRUE(StepUntil([] { return HouseAd::Current() != nullptr; }, 200));
    // The wait ends when the video starts, so a screen that shows a waiting state can rely on the
    // flag to clear it.
    EXPECT_FALSE(manager->IsWaitingForRewarded());
    ASSERT_TRUE(StepUntil([] { return HouseAd::Current()->RewardEarned(); }, 300));
    ASSERT_TRUE(CloseHouseAd());
    ASSERT_TRUE(StepUntil([&] { return !ends.empty(); }, 10));
    Step(10);
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_EQ(failed, 0);
}

TEST_F(ManagerTest, WithoutNetworkEveryAttemptFailsAndTheInterstitialStillCompletes) {
    StartManager(StageOnly);
    PassSeconds(31.0f);
    // The network goes away only after the interval has passed, so the clock cannot be what
    // refuses the interstitial.
    Engine::Network::SetReachabilityOverride(Engine::NetworkReachability::NotReachable);
    int done = 0, failed = 0, watched = 0;
    // Both calls settle before they return. The interstitial runs its action because play must go
    // on, while the rewarded request runs only its failure action, so no reward can be given.
    EXPECT_FALSE(manager->TryShowInterstitial(Placement::StageCompleted, [&] { ++done; }));
    EXPECT_FALSE(manager->TryShowRewarded([&](bool) { ++watched; }, [&] { ++failed; }, "shop_ads"));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(watched, 0);
    EXPECT_FALSE(manager->IsFullscreenAdShowing());
    EXPECT_EQ(HouseAd::Current(), nullptr);
}

TEST_F(ManagerTest, AnUnreadableConfigurationIsLoggedAndTheDefaultsApply) {
    // The capture has to exist before the manager starts, because the error is logged during
    // initialisation.
    Engine::LogCapture log;
    // The text is valid JSON, but it names an unknown placement. That one name is enough to reject
    // the configuration, and the defaults apply.
    StartManager(R"({"interstitialsPoints": ["Nowhere"]})");
    EXPECT_TRUE(log.Contains("Failed to parse AdsConfigs remote config on Initialize: ", Engine::LogLevel::Error));
    EXPECT_TRUE(manager->AdvertisementConfig().InterstitialsPoints.empty());
    EXPECT_FLOAT_EQ(manager->GetShowInterval(), 30.0f);
    EXPECT_TRUE(manager->AdvertisementConfig().BannerEnabled);
}

TEST_F(ManagerTest, ANewPlayerAtRankZeroGetsAdsOnlyAfterTheRankUpWindowCloses) {
    struct Case {
        const char* name;
        bool rankEnabled;
        int rankIndex;
        bool tutorial;
        int askedBefore;
        bool atOnce;
    };
    // Initialisation is held back while the rank feature is on, the permission was never asked
    // for, and either the rank is 0 or the tutorial is not done. With the feature off, or after an
    // earlier request, the rank and the tutorial no longer matter.
    const Case cases[] = {
        {"rank 0, tutorial done", true, 0, true, 0, false},      {"rank 1, tutorial done", true, 1, true, 0, true},
        {"rank 1, tutorial not done", true, 1, false, 0, false}, {"rank feature off", false, 0, false, 0, true},
        {"permission asked before", true, 0, true, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rank->enabled = c.rankEnabled;
        rank->rankIndex = c.rankIndex;
        progress->tutorialComplete = c.tutorial;
        // The value is written in every round, also when it is 0, so that nothing stored by an
        // earlier round opens the gate. The manager decides at its start, so all of this state
        // must be in place before StartManager.
        Engine::PlayerPrefs::SetInt(MediationAdIntegration::CoarsePermissionPreference, c.askedBefore);
        initCallbacks = 0;
        StartManager();
        EXPECT_EQ(manager->Integration()->IsInitialized(), c.atOnce);
        EXPECT_EQ(initCallbacks, c.atOnce ? 1 : 0);
        // The event is raised twice, also in the cases that started at once. Whichever way the
        // start came about, it must happen exactly once.
        rank->OnRankUpClosed.Raise();
        rank->OnRankUpClosed.Raise();
        EXPECT_TRUE(manager->Integration()->IsInitialized());
        EXPECT_EQ(initCallbacks, 1);
        Engine::Destroy(&manager->gameObject());
        Step();
    }
}

TEST_F(ManagerTest, RequestedLoadingFetchesTheInterstitialTwentySecondsBeforeItMayShow) {
    StartManager(
        R"({"interstitialsPoints": ["StageCompleted"], "interstitialsDefaultInterval": 30, "manualLoadAd": true})");
    // 30 s of interval less 20 s of lead puts the request at 10 s: at 9 s nothing has been asked
    // for, at 11 s the load is under way.
    PassSeconds(9.0f);
    EXPECT_FALSE(manager->IsLoaded(AdType::Interstitial));
    PassSeconds(11.0f);
    ASSERT_TRUE(WaitUntilLoaded(AdType::Interstitial));
    EXPECT_FALSE(manager->IsLoaded(AdType::RewardedVideo));  // videos load when one is asked for
}

TEST_F(ManagerTest, AnSdkThatNeverShowsFailsTheAttemptAfterTheShowTimeoutAndPlayGoesOn) {
    auto settings = QuickSettings();
    // The network accepts the show and then reports nothing at all, so only the manager's own
    // timeout can end the attempt.
    settings[Network::AdFormat::Interstitial].hangShow = true;
    settings[Network::AdFormat::Rewarded].hangShow = true;
    StartManager(StageOnly, settings);
    PassSeconds(31.0f);
    Engine::LogCapture log;
    int done = 0, failed = 0, ended = 0;
    ASSERT_TRUE(manager->TryShowInterstitial(Placement::StageCompleted, [&] { ++done; }));
    // The rewarded request is accepted although the interstitial is still pending: each of the two
    // attempts has its own actions and its own timeout.
    ASSERT_TRUE(manager->TryShowRewarded([&](bool) { ++ended; }, [&] { ++failed; }, "shop_ads"));
    // The timeout is turned into frames at 60 per second. Stopping 10 frames short proves that
    // nothing ends early, and the 20 frames after it reach 10 past the limit.
    Step(static_cast<int>(Manager::ShowTimeoutSeconds * 60.0f) - 10);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(failed, 0);
    Step(20);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(failed, 1);
    // A rewarded video that timed out counts as failed and not as ended, so the ending action
    // stays untouched.
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(manager->IsFullscreenAdShowing());
    EXPECT_EQ(log.Count("showed no"), 2);
}
