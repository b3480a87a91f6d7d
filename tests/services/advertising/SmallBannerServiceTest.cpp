// The small banner's rules over a banner view of the in-process ad network: the configuration's
// switch, the manual hide, scene transitions and the per-scene rules, and a scene that loads
// while an interstitial shows.
#include "AdsFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "services/advertising/banners/SmallBannerLifecycle.h"
#include "services/advertising/network/BannerView.h"

using namespace Kestrum;
using namespace Kestrum::Meta::Advertising;
using Banners::BannerSceneRule;
using Banners::SmallBannerLifecycle;
using Position = Network::BannerPosition;

namespace {

// The banner service is static and outlives any one manager, so the tests talk to it directly and
// use the manager only to start the network with a configuration. Visibility is the outcome of
// several inputs together, and each test changes one of them while the others would allow the
// banner.
class BannerTest : public Tests::AdsFixture {
protected:
    /// The manager with banners on, in the scene named `scene`, and the banner loaded.
    void StartInScene(const std::string& scene, const std::string& config = "{}") {
        // The scene needs no content, only a name to be looked up by. It is loaded before the
        // manager starts, so the banner begins in this scene.
        world().RegisterScene(scene, [](Engine::Scene&) {});
        world().LoadScene(scene);
        StartManager(config);
        // A failed assertion here leaves only the helper, not the test that called it. The banner
        // has to load even when the configuration switches it off, as one test below does.
        ASSERT_TRUE(StepUntil([] { return Banner::IsAdReady(AdType::Banner); }, 120));
        Step();
    }
};

}  // namespace

TEST_F(BannerTest, WithoutRulesTheBannerShowsInEverySceneAtTheDesiredPosition) {
    StartInScene("Lobby");
    EXPECT_TRUE(Banner::GetBannerVisible());
    EXPECT_EQ(Banner::GetAdPos(), Position::BottomCenter);
    EXPECT_EQ(Banner::GetAdSize(), Config::BannerSize::ThinBanner);
    auto* view = Banner::View();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsActive());
    EXPECT_FLOAT_EQ(view->Strip()->sizeDelta().y, 32.0f);
    // The service is told of the scene by name only; no scene is loaded for it.
    Banner::OnSceneChanged("Game");
    EXPECT_TRUE(Banner::GetBannerVisible());
    EXPECT_EQ(Banner::GetAdPos(), Position::BottomCenter);
}

TEST_F(BannerTest, ASceneRuleMovesOrHidesTheBannerInItsSceneIgnoringCase) {
    StartInScene("Lobby");
    auto& lifecycle = SmallBannerLifecycle::EnsureInstance();
    // The rules are set while the banner is already showing, and the tests then look at them after
    // the next scene change.
    lifecycle.SetSceneRules(
        {{"Game", true, true, Position::TopCenter}, {"Shop", false, false, Position::BottomCenter}});
    struct Case {
        const char* scene;
        bool visible;
        Position position;
    };
    // The order matters: Lobby has no rule and follows Game, so it proves that the top position
    // does not stick and the desired one comes back. The other two names differ in case from their
    // rules and still have to match.
    const Case cases[] = {{"game", true, Position::TopCenter},
                          {"Lobby", true, Position::BottomCenter},
                          {"SHOP", false, Position::BottomCenter}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        Banner::OnSceneChanged(c.scene);
        EXPECT_EQ(Banner::GetBannerVisible(), c.visible);
        // A hidden banner keeps its old position until it shows again, so the position says
        // something only for a visible one.
        if (c.visible) {
            EXPECT_EQ(Banner::GetAdPos(), c.position);
        }
        EXPECT_EQ(Banner::View()->IsActive(), c.visible);
    }
}

TEST_F(BannerTest, InputsOtherThanTheSceneHideItAndPositionAndSizeChangesApplyWhenTheyShould) {
    StartInScene("Lobby");
    int shown = 0, hidden = 0;
    // The banner is already visible here, so its first appearance is not counted.
    Banner::OnBannerShown().Subscribe([&] { ++shown; });
    Banner::OnBannerHidden().Subscribe([&] { ++hidden; });

    Banner::OnSceneTransitionStart();
    EXPECT_FALSE(Banner::GetBannerVisible());
    // Asking for the banner does not override a running transition. The end of the transition
    // brings it back.
    Banner::ShowSmallBanner();  // still in the transition
    EXPECT_FALSE(Banner::GetBannerVisible());
    Banner::OnSceneTransitionEnd("Lobby");
    EXPECT_TRUE(Banner::GetBannerVisible());

    Banner::HideSmallBanner();
    EXPECT_FALSE(Banner::GetBannerVisible());
    Banner::SetBannerPosition(Position::TopCenter);  // hidden: nothing moves yet
    EXPECT_EQ(Banner::GetAdPos(), Position::BottomCenter);
    Banner::ShowSmallBanner();
    // The position set while hidden was stored and is applied as the banner shows, on the service
    // and on the view alike.
    EXPECT_EQ(Banner::GetAdPos(), Position::TopCenter);
    EXPECT_EQ(Banner::View()->Position(), Position::TopCenter);

    Banner::SetGlobalEnabled(false);
    EXPECT_FALSE(Banner::GetBannerVisible());
    Banner::SetGlobalEnabled(true);
    // Three inputs each hid the banner once and brought it back once: the transition, the manual
    // hide and the global switch. The show request during the transition changed nothing and so
    // raised no event.
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(hidden, 3);

    // The same size keeps the view; another one makes a new view that shows once it has loaded.
    Banner::SetBannerSize(Config::BannerSize::ThinBanner);
    EXPECT_TRUE(Banner::View()->IsLoaded());  // the same view, still loaded
    Banner::SetBannerSize(Config::BannerSize::MediumRectangle);
    EXPECT_EQ(Banner::View()->Size(), Config::BannerSize::MediumRectangle);
    // The new view has to load its own ad, so the banner is gone for a while although nobody hid
    // it. It comes back by itself, without another show call.
    EXPECT_FALSE(Banner::View()->IsLoaded());
    EXPECT_FALSE(Banner::GetBannerVisible());
    ASSERT_TRUE(StepUntil([] { return Banner::GetBannerVisible(); }, 120));
    EXPECT_FLOAT_EQ(Banner::View()->Strip()->sizeDelta().x, 300.0f);
    EXPECT_EQ(Banner::GetBannerSizeInPX(), glm::vec2(300, 250));
    EXPECT_EQ(Banner::GetBannerSizeInPX(Config::BannerSize::Leaderboard), glm::vec2(320, 50));
}

TEST_F(BannerTest, CallsBeforeTheSdkOnlyStoreTheirValues) {
    Engine::LogCapture log;
    // No manager has started, so there is no banner view to act on. The calls must get through
    // that without creating one.
    Banner::ApplySizeOnInit(Config::BannerSize::Banner);
    Banner::SetBannerPosition(Position::TopRight);
    Banner::ShowSmallBanner();
    EXPECT_TRUE(log.Contains("[SmallBannerService] ApplySizeOnInit: manager is null", Engine::LogLevel::Warning));
    EXPECT_EQ(Banner::View(), nullptr);
    EXPECT_FALSE(Banner::GetBannerVisible());
    // The configuration's size is applied when the SDK starts.
    StartInScene("Lobby", R"({"bannerSize": "Banner"})");
    EXPECT_EQ(Banner::GetAdSize(), Config::BannerSize::Banner);
    EXPECT_TRUE(Banner::GetBannerVisible());
}

TEST_F(BannerTest, ABannerThatNeverLoadsStaysHiddenAndABannerSwitchedOffNeverShows) {
    auto settings = QuickSettings();
    settings[Network::AdFormat::Banner].hangLoad = true;
    StartManager("{}", settings);
    // Two seconds pass, the limit that is enough for a banner to load in the other tests.
    Step(120);
    EXPECT_FALSE(Banner::GetBannerVisible());
    EXPECT_FALSE(Banner::IsAdReady(AdType::Banner));

    Engine::Destroy(&manager->gameObject());
    Step();
    // The helper still waits for the banner to be ready: the switch in the configuration keeps it
    // from showing, not from loading.
    StartInScene("Lobby", R"({"bannerEnabled": false})");
    EXPECT_FALSE(Banner::GetBannerVisible());
    EXPECT_FALSE(manager->CanShowBanner());
    // An explicit request does not win over the configuration.
    manager->ShowBanner();
    EXPECT_FALSE(Banner::GetBannerVisible());
}

TEST_F(BannerTest, ASceneLoadDuringAnInterstitialAppliesTheNewScenesRulesOnlyAfterIt) {
    StartInScene("Game", R"({"interstitialsPoints": ["ExitToLobbyInProgress"]})");
    SmallBannerLifecycle::EnsureInstance().SetSceneRules({{"Lobby", true, true, Position::TopCenter}});
    ASSERT_TRUE(StepUntil([&] { return manager->SecondsSinceLastInterstitial() > 31.0f; }, 100000));
    ASSERT_TRUE(Banner::GetBannerVisible());

    // Hold the interstitial's "shown" back, as a slow SDK would, and load the lobby meanwhile.
    auto& shown = Network().Callbacks(Network::AdFormat::Interstitial).shown;
    // The copy keeps the real callback, because the assignment below overwrites the one that the
    // network holds.
    auto release = shown;
    bool held = true;
    // While held is true the report is swallowed, and the manager goes on treating the ad as not
    // yet shown. The hold must stay shorter than the manager's show timeout, or the attempt would
    // be ended as failed and the banner could return early.
    shown = [&] {
        if (!held) release();
    };
    bool lobby = false;
    ASSERT_TRUE(manager->TryShowInterstitial(Placement::ExitToLobbyInProgress, [&] { lobby = true; }));
    // The banner is hidden as soon as the attempt starts, before the network has reported
    // anything.
    EXPECT_FALSE(Banner::GetBannerVisible());
    scenes->LoadScene(Infrastructure::Scenes::Scene::Lobby);
    ASSERT_TRUE(StepUntil([&] { return scenes->CurrentScene() == Infrastructure::Scenes::Scene::Lobby; }, 300));
    // The lobby has loaded and its rule would allow the banner, but the attempt is still open and
    // outweighs the rule.
    Step(5);
    EXPECT_FALSE(Banner::GetBannerVisible());  // the ad is still on

    // The flag has to change before the report is repeated, otherwise the wrapper would swallow it
    // again.
    held = false;
    Network().OnHouseAdAppeared(Network::AdFormat::Interstitial);  // the SDK reports it now
    ASSERT_TRUE(StepUntil([&] { return lobby; }, 10));
    EXPECT_TRUE(Banner::GetBannerVisible());
    // The position is that of the Lobby rule: the scene change during the ad was not lost, only
    // put off.
    EXPECT_EQ(Banner::GetAdPos(), Position::TopCenter);
}
