// The mediation integration over the in-process ad network: what each show reports, once, on the
// main thread, and how the network's switches and environment variables make it fail.
#include <cstdlib>
#include <thread>

#include "AdsFixture.h"
#include "engine/core/Log.h"

using namespace Kestrum;
using namespace Kestrum::Meta::Advertising;
using Network::AdFormat;
using Network::AdNetworkSettings;

namespace {

// The integration is driven directly here, without a manager, so there is no pacing, no mute and
// no show timeout in the way. Start builds it over a fresh network, Show turns every callback into
// a line of text, and the tests compare the whole list, so that a second report is noticed as well
// as a missing one.
class IntegrationTest : public Tests::EngineFixture {
protected:
    void SetUp() override {
        // The banner service keeps static state, so it is reset before and after each test to keep
        // one test's banner out of the next.
        Banners::SmallBannerService::Reset();
        EngineFixture::SetUp();
        mainThread = std::this_thread::get_id();
    }
    void TearDown() override {
        // The integration is destroyed while the engine is still up, and before the banner service
        // is reset.
        integration.reset();
        EngineFixture::TearDown();
        Banners::SmallBannerService::Reset();
    }
    MediationAdIntegration& Start(AdNetworkSettings settings = Tests::AdsFixture::QuickSettings(),
                                  bool manual = false) {
        // Starting again replaces the integration, so a reference returned by an earlier call is
        // no longer valid. The new one is fully built before the old one is destroyed, which is
        // why a test that needs them apart resets the pointer first.
        integration = std::make_unique<MediationAdIntegration>(std::make_unique<Network::AdNetwork>(settings));
        integration->Initialize("key", true, manual);
        return *integration;
    }
    /// Shows `type` and records each result as "success aborted=..." or "failed <kind>", with the thread it ran on.
    bool Show(AdTypeKestrum type) {
        // The return value says only whether the show was accepted. The result arrives through one
        // of the callbacks, and for a show that cannot happen it arrives before TryShow returns.
        return integration->TryShow(
            type,
            [this](bool aborted) {
                results.push_back(aborted ? "success aborted" : "success watched");
                // Once a single callback has run on another thread the flag stays false, so one
                // check at the end covers them all.
                onMain = onMain && std::this_thread::get_id() == mainThread;
            },
            [this](AdFailTypeKestrum failure) {
                results.push_back("failed " + ToString(failure));
                onMain = onMain && std::this_thread::get_id() == mainThread;
            });
    }
    Network::HouseAdView* WaitForAd() {
        // The view appears some frames after the show was accepted. If none comes within 10 frames
        // the result is null, so callers check it or know that it must be there.
        StepUntil([] { return Network::HouseAdView::Current() != nullptr; }, 10);
        return Network::HouseAdView::Current();
    }

    std::unique_ptr<MediationAdIntegration> integration;
    // Results pile up over all shows of a test, also across a new Start, until the test clears
    // them.
    std::vector<std::string> results;
    bool onMain = true;
    std::thread::id mainThread;
};

}  // namespace

TEST_F(IntegrationTest, ARewardedVideoWatchedToTheEndReportsWatchedOnceOnTheMainThreadAlthoughClosedFollows) {
    auto& ads = Start();
    std::thread::id raisedOn;
    // The reference is needed: the assignment below must replace the callback that the network
    // holds, not a copy of it.
    auto& completed = ads.Sdk().Callbacks(AdFormat::Rewarded).completed;
    // The wrapper first copies the old callback and calls it after noting the thread, so the
    // integration still gets its report.
    completed = [previous = completed, &raisedOn] {
        raisedOn = std::this_thread::get_id();
        previous();
    };
    ASSERT_TRUE(StepUntil([&] { return ads.IsLoaded(AdTypeKestrum::RewardedVideo); }, 60));
    ASSERT_TRUE(Show(AdTypeKestrum::RewardedVideo));
    auto* ad = WaitForAd();
    ASSERT_NE(ad, nullptr);
    ASSERT_TRUE(StepUntil([&] { return ad->RewardEarned(); }, 200));
    // The result is there before the ad is closed: earning the reward settles the show. The close
    // that follows is swallowed, and the list keeps its single entry.
    ASSERT_TRUE(StepUntil([&] { return !results.empty(); }, 5));
    ad->CloseButton()->onClick.Raise();
    Step(5);
    EXPECT_EQ(results, (std::vector<std::string>{"success watched"}));
    EXPECT_TRUE(onMain);
    // The network raised it on its own thread, as an SDK does.
    EXPECT_EQ(raisedOn, ads.Sdk().WorkerThreadId());
    EXPECT_NE(raisedOn, mainThread);
    // Automatic loading brings the next video.
    EXPECT_TRUE(StepUntil([&] { return ads.IsLoaded(AdTypeKestrum::RewardedVideo); }, 60));
}

TEST_F(IntegrationTest, ARewardedVideoClosedEarlyReportsAborted) {
    auto& ads = Start();
    ASSERT_TRUE(StepUntil([&] { return ads.IsLoaded(AdTypeKestrum::RewardedVideo); }, 60));
    ASSERT_TRUE(Show(AdTypeKestrum::RewardedVideo));
    auto* ad = WaitForAd();
    // The close button works before the reward is earned. The test closes in that gap, and the
    // next check makes sure that the reward did not come first.
    ASSERT_TRUE(StepUntil([&] { return ad->CanClose(); }, 60));
    EXPECT_FALSE(ad->RewardEarned());
    ad->CloseButton()->onClick.Raise();
    Step(3);
    EXPECT_EQ(results, (std::vector<std::string>{"success aborted"}));
}

TEST_F(IntegrationTest, AnInterstitialIsDoneWhenShownAndItsCloseIsIgnored) {
    auto& ads = Start();
    ASSERT_TRUE(StepUntil([&] { return ads.IsLoaded(AdTypeKestrum::Interstitial); }, 60));
    ASSERT_TRUE(Show(AdTypeKestrum::Interstitial));
    auto* ad = WaitForAd();
    ASSERT_NE(ad, nullptr);
    // An interstitial has no reward to wait for, so its appearance is already the success. Nothing
    // may hang on its close, which is only a matter of clearing the screen.
    ASSERT_TRUE(StepUntil([&] { return !results.empty(); }, 5));
    EXPECT_EQ(results, (std::vector<std::string>{"success watched"}));
    EXPECT_FALSE(ad->CanClose());  // still on screen, counting down
    ASSERT_TRUE(StepUntil([&] { return ad->CanClose(); }, 120));
    ad->CloseButton()->onClick.Raise();
    Step(3);
    EXPECT_EQ(results, (std::vector<std::string>{"success watched"}));
    EXPECT_EQ(Network::HouseAdView::Current(), nullptr);
}

TEST_F(IntegrationTest, ShowsThatCannotHappenFailAtOnceWithTheirKind) {
    {
        // Before initialisation: loading, with an error in the log.
        Engine::LogCapture log;
        integration = std::make_unique<MediationAdIntegration>(
            std::make_unique<Network::AdNetwork>(Tests::AdsFixture::QuickSettings()));
        // Without Initialize the kind is Loading, not Error, so a caller sees the same result as
        // for an ad that is not ready yet.
        EXPECT_FALSE(Show(AdTypeKestrum::RewardedVideo));
        EXPECT_TRUE(log.Contains("not initialized", Engine::LogLevel::Error));
    }
    Start();
    EXPECT_FALSE(Show(AdTypeKestrum::Banner));
    EXPECT_FALSE(Show(AdTypeKestrum::None));
    EXPECT_FALSE(Show(AdTypeKestrum::Interstitial));  // nothing loaded yet
    // The first entry comes from the integration before initialisation, since Start keeps the
    // list. Banner and None cannot be shown this way and give Error; the interstitial can, but has
    // not loaded, and gives Loading. No frame was stepped, so all four were reported inside their
    // calls.
    EXPECT_EQ(results, (std::vector<std::string>{"failed Loading", "failed Error", "failed Error", "failed Loading"}));
    EXPECT_FALSE(integration->IsLoaded(AdTypeKestrum::Banner));
}

TEST_F(IntegrationTest, TheNetworksSwitchesMakeLoadsAndShowsFailOrHang) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*set)(Network::AdFormatSettings&);
        bool loads;
        std::vector<std::string> results;
        // Null means that the case has no log text to look for: a network that hangs reports
        // nothing.
        const char* log;
    };
    const Case cases[] = {
        {"fail load",
         [](Network::AdFormatSettings& f) { f.failLoad = true; },
         false,
         {},
         "Failed to load Rewarded Ad. No fill"},
        {"hang load", [](Network::AdFormatSettings& f) { f.hangLoad = true; }, false, {}, nullptr},
        {"fail show",
         [](Network::AdFormatSettings& f) { f.failShow = true; },
         true,
         {"failed Error"},
         "Failed to show Rewarded Ad."},
        {"hang show", [](Network::AdFormatSettings& f) { f.hangShow = true; }, true, {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        results.clear();
        Engine::LogCapture log;
        auto settings = Tests::AdsFixture::QuickSettings();
        // Only the rewarded format is changed, so the interstitial serves as the control that the
        // switches work per format.
        c.set(settings[AdFormat::Rewarded]);
        auto& ads = Start(settings);
        Step(60);  // a second: well past the load delay
        EXPECT_EQ(ads.IsLoaded(AdTypeKestrum::RewardedVideo), c.loads);
        EXPECT_TRUE(ads.IsLoaded(AdTypeKestrum::Interstitial));  // the other format is untouched
        if (c.loads) {
            // Even a show that will fail is accepted first; the failure comes later through the
            // callback. With a hanging show there is no result after two seconds either, since the
            // time limit belongs to the manager.
            EXPECT_TRUE(Show(AdTypeKestrum::RewardedVideo));
            Step(120);
            EXPECT_EQ(Network::HouseAdView::Current(), nullptr);
        }
        EXPECT_EQ(results, c.results);
        if (c.log) {
            EXPECT_TRUE(log.Contains(c.log)) << c.log;
        }
        // The old integration and its network are gone, and a frame has passed, before the next
        // case builds new ones.
        integration.reset();
        Step();
    }
}

TEST_F(IntegrationTest, EnvironmentVariablesTurnTheFailuresOnPerFormat) {
    // A list names the formats separated by commas, and "all" in the next variable stands for
    // every format.
    setenv("KESTRUM_ADS_FAIL_LOAD", "rewarded,banner", 1);
    setenv("KESTRUM_ADS_HANG_SHOW", "all", 1);
    setenv("KESTRUM_ADS_LOAD_DELAY", "4", 1);
    AdNetworkSettings settings;
    settings[AdFormat::Interstitial].failLoad = true;  // the variable names the formats that fail: the others do not
    // The variables are read during this call, so they can be removed right after it. Removing
    // them before the expectations keeps them out of everything that runs later in the process.
    AdNetworkSettings::ApplyEnvironment(settings);
    unsetenv("KESTRUM_ADS_FAIL_LOAD");
    unsetenv("KESTRUM_ADS_HANG_SHOW");
    unsetenv("KESTRUM_ADS_LOAD_DELAY");
    EXPECT_FALSE(settings[AdFormat::Interstitial].failLoad);
    EXPECT_TRUE(settings[AdFormat::Rewarded].failLoad);
    EXPECT_TRUE(settings[AdFormat::Banner].failLoad);
    for (auto format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) {
        EXPECT_TRUE(settings[format].hangShow);
        // The delay carries no list of formats and applies to all three.
        EXPECT_FLOAT_EQ(settings[format].loadDelaySeconds, 4.0f);
    }
    // The shipped file loads with every failure off.
    auto shipped = AdNetworkSettings::Load();
    EXPECT_EQ(shipped.appKey.size(), 48u);
    for (auto format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner})
        EXPECT_FALSE(shipped[format].failLoad || shipped[format].hangLoad || shipped[format].failShow ||
                     shipped[format].hangShow);
}

TEST_F(IntegrationTest, ManualLoadingLoadsOnlyOnRequest) {
    auto& ads = Start(Tests::AdsFixture::QuickSettings(), true);
    EXPECT_TRUE(ads.IsManualLoadEnabled(AdTypeKestrum::Interstitial));
    EXPECT_FALSE(ads.IsManualLoadEnabled(AdTypeKestrum::Banner));
    // A second is enough for automatic loading with the same settings, so an ad still missing
    // after it shows that nothing was requested.
    Step(60);
    EXPECT_FALSE(ads.IsLoaded(AdTypeKestrum::Interstitial));
    Engine::LogCapture log;
    ads.ManualLoadAd(AdTypeKestrum::Interstitial);
    EXPECT_TRUE(log.Contains("Start manualLoadAd: Interstitial"));
    EXPECT_TRUE(StepUntil([&] { return ads.IsLoaded(AdTypeKestrum::Interstitial); }, 60));
    // The request covers one format only; the rewarded video still waits for its own.
    EXPECT_FALSE(ads.IsLoaded(AdTypeKestrum::RewardedVideo));
    EXPECT_EQ(ads.Sdk().MediationExtras().at("dataProcessingOptions"), "LDU");
}
