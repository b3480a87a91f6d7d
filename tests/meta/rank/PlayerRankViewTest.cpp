// The rank view as the game builds it, driven headless frame by frame over the real rank service:
// what each state shows on the first frame, the progress step, the rank-up sequence with its
// timing, closing it (which opens the advertising gate), and each state shown only once.
#include <memory>

#include "app/links/PlayerRankLinks.h"
#include "application/localization/LocalizationManager.h"
#include "application/services/ServicesProvider.h"
#include "application/toolkit/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/rank/LoopImageAnimator.h"
#include "meta/rank/PlayerRankProgressBarView.h"
#include "meta/rank/PlayerRankService.h"
#include "meta/rank/PlayerRankView.h"
#include "meta/rank/PlayerRankViewBuilder.h"
#include "support/GameServicesFixture.h"

using namespace Kestrum;
using namespace Kestrum::Features::PlayerRank;
using Engine::GameObject;

namespace {

// The tests share one order: MakeService first, where a service is wanted, then ShowView, then
// checks on the view's own parts. Each helper replaces what the last call left in `service` or
// `view`, so a test can go through several services and views on one screen.
class PlayerRankViewTest : public Tests::GameServicesFixture {
protected:
    void SetUp() override {
        GameServicesFixture::SetUp();
        // Rank names are checked as English text, such as "Apprentice" for `ui_rank_name_2`, so
        // the language is fixed before a view is built.
        Infrastructure::Localization::LocalizationManager::Initialize("English");
        screen = GameObject::Create("Screen");
        Toolkit::UiKit::ScreenCanvas(*screen, 0);
    }
    void TearDown() override {
        // The service was built on the base fixture's converter, storage and analytics, so this
        // reference to it is dropped before the base tears those down.
        service.reset();
        GameServicesFixture::TearDown();
    }

    /// The service over a ladder of three ranks (3, 5, 5 sets), registered as the game registers it.
    PlayerRankService& MakeService(const std::string& stored = "") {
        // Stored progress goes in before the service is constructed, so it is there whenever the
        // service reads it. An empty argument leaves the storage as it is.
        if (!stored.empty()) storage->SetString(PlayerRankService::PlayerRangStorageKey, stored);
        // The inner braces hold the rank's index and the sets it requires. With {1, 5}, one set on
        // the second rank is a share of 0.2 and two sets are 0.4.
        std::vector<RankData> ladder{{"ui_rank_name_1", "Textures/RankIcons/Rank01", {0, 3}},
                                     {"ui_rank_name_2", "Textures/RankIcons/Rank02", {1, 5}},
                                     {"ui_rank_name_3", "Textures/RankIcons/Rank03", {2, 5}}};
        service = std::make_shared<PlayerRankService>(*plainConverter, *storage, ladder, nullptr, analytics.get());
        Infrastructure::Services::ServicesProvider::RegisterService<IPlayerRankService>(service);
        return *service;
    }

    PlayerRankView& ShowView() {
        view = BuildPlayerRankView(screen->transform(), {});
        // One frame passes before the caller looks, so later waits start from frame one, not zero.
        Step();
        return *view;
    }

    // Turns seconds into whole frames at 60 a second. The added half rounds to the nearest frame,
    // so a product that lands just under a whole number doesn't lose one: 0.55 s gives 33 frames,
    // 0.45 s gives 27.
    void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Asks for the state in the hierarchy, so a bar under an inactive parent counts as hidden even
    // if its own flag is on.
    bool BarShown() const { return view->_progressBarView->gameObject().activeInHierarchy(); }
    // Compares the parent and not the position: it turns true once the bar is attached to the
    // middle container, even if it is still moving there.
    bool InMiddle() const {
        return view->_progressBarView->transform().parent() == &view->_middleContainer->transform();
    }

    GameObject* screen = nullptr;
    std::shared_ptr<PlayerRankService> service;
    PlayerRankView* view = nullptr;
};

TEST_F(PlayerRankViewTest, NothingNewShowsNoBarOnTheFirstRankAndTheCurrentShareFromTheSecondOn) {
    MakeService(R"({"CurrentRankIndex":0,"SetsCollectedForCurrentRank":2,"TotalSets":2})");
    ShowView();
    EXPECT_EQ(view->ShownState(), PlayerRankStateUI::Default);
    EXPECT_FALSE(BarShown());

    // The new service takes the place of the first one in the provider, and the next view reads
    // from it. The stored numbers agree with the ladder: 3 + 5 sets for two finished ranks plus 2
    // on the third make 10, and 2 of 5 gives the 0.4 and "40%" below.
    MakeService(R"({"CurrentRankIndex":2,"SetsCollectedForCurrentRank":2,"TotalSets":10})");
    ShowView();
    ASSERT_TRUE(BarShown());
    EXPECT_FALSE(InMiddle());
    EXPECT_FLOAT_EQ(view->_progressBarView->Fill(), 0.4f);
    EXPECT_EQ(view->_progressBarView->percentText->text(), "40%");
    EXPECT_EQ(view->_progressBarView->IconPath(), "Textures/RankIcons/Rank03");
    EXPECT_NE(view->_progressBarView->icon->sprite(), nullptr) << "the committed icon loads";
    EXPECT_FALSE(view->_backgroundImage->gameObject().activeSelf());
    EXPECT_FALSE(view->IsCelebrating());
}

TEST_F(PlayerRankViewTest, AStepOfProgressFillsTheBarFromTheLastShareAfterHalfASecond) {
    // The set added here comes on top of the stored one, so the rank goes from 1 of 5 to 2 of 5
    // and the bar has to travel from 0.2 to 0.4.
    MakeService(R"({"CurrentRankIndex":1,"SetsCollectedForCurrentRank":1,"TotalSets":4})").AddCompletedSet();
    ShowView();
    EXPECT_EQ(view->ShownState(), PlayerRankStateUI::ProgressOnly);
    // Showing the view uses up the news in the service: the state is back to Default while the
    // view keeps its own copy in ShownState().
    EXPECT_EQ(service->DataUI().State, PlayerRankStateUI::Default) << "taken once";
    ASSERT_TRUE(BarShown());
    EXPECT_FLOAT_EQ(view->_progressBarView->Fill(), 0.2f);  // one set of five before this one
    // With the first frame this makes 28 frames, about 0.47 s, so the bar must still stand at the
    // old share.
    Seconds(0.45f);
    EXPECT_FLOAT_EQ(view->_progressBarView->Fill(), 0.2f);
    // Now 46 frames in, about 0.77 s: the delay is over but the fill has not yet reached its end.
    Seconds(0.3f);
    EXPECT_GT(view->_progressBarView->Fill(), 0.0f);
    EXPECT_LT(view->_progressBarView->Fill(), 0.4f);
    // At 70 frames, about 1.17 s, the animation has to be finished. The fill is compared with a
    // small tolerance because it is the end of an animated value.
    Seconds(0.4f);
    EXPECT_NEAR(view->_progressBarView->Fill(), 0.4f, 1e-4f);
    EXPECT_EQ(view->_progressBarView->percentText->text(), "40%");
    EXPECT_FALSE(view->IsAnimating());
    EXPECT_FALSE(view->_backgroundImage->gameObject().activeSelf());
}

TEST_F(PlayerRankViewTest, ARankUpPlaysItsSequenceAndClosingItOpensTheAdvertisingGateOnce) {
    auto& rank = MakeService(R"({"CurrentRankIndex":0,"SetsCollectedForCurrentRank":2,"TotalSets":2})");
    // The links object has to stand between the service and the gate before the view closes, and
    // must outlive that click, as the counter is raised through its event.
    App::Links::PlayerRankLinks links(rank);
    int gateOpened = 0;
    links.OnRankUpClosed.Subscribe([&] { ++gateOpened; });
    // The third set of three completes the first rank.
    rank.AddCompletedSet();
    // Reading the state here doesn't use it up, since the view built next still finds the rank-up.
    // It is the showing that resets it.
    ASSERT_EQ(rank.DataUI().State, PlayerRankStateUI::RankUp);
    ShowView();
    EXPECT_TRUE(view->IsCelebrating());
    // The sequence starts from the rank being left, so the old icon stays until the bar has
    // filled.
    EXPECT_EQ(view->_progressBarView->IconPath(), "Textures/RankIcons/Rank01");
    EXPECT_FALSE(view->_backgroundImage->gameObject().activeSelf());

    // After half a second the backdrop, the glow and the suns come in while the bar goes to the middle.
    Seconds(0.55f);
    // 34 frames have run, about 0.57 s, just past the half second of delay.
    EXPECT_TRUE(view->_backgroundImage->gameObject().activeSelf());
    EXPECT_TRUE(view->_maskImage->gameObject().activeSelf());
    EXPECT_TRUE(view->_sunAnimator->gameObject().activeSelf());
    // The two suns differ: the masked one turns and pulses, the other one only turns.
    EXPECT_TRUE(view->_sunMaskAnimator->IsRotating());
    EXPECT_TRUE(view->_sunMaskAnimator->IsPulsing());
    EXPECT_TRUE(view->_sunAnimator->IsRotating());
    EXPECT_FALSE(view->_sunAnimator->IsPulsing());
    EXPECT_TRUE(InMiddle());
    Seconds(1.0f);
    // A further 60 frames are enough for the backdrop to reach its full alpha and the bar its
    // celebration size.
    EXPECT_NEAR(view->_backgroundImage->color().a, PlayerRankView::BackdropAlpha, 1e-3f);
    EXPECT_NEAR(view->_progressBarView->transform().localScale().x, PlayerRankView::CelebrationScale, 1e-3f);

    // The bar fills up, then empties under the new rank's name and icon; the button comes last.
    Seconds(0.5f);
    EXPECT_NEAR(view->_progressBarView->Fill(), 1.0f, 0.05f);
    EXPECT_FALSE(view->_continueButton->gameObject().activeSelf());
    // The rest of the sequence is waited for by condition, with 300 as the limit, so its exact
    // length isn't fixed here. An assertion stops the test at a timeout, since the checks below
    // hold only once the button is ready.
    ASSERT_TRUE(StepUntil([&] { return view->CanContinue(); }, 300));
    EXPECT_EQ(view->_rangNameText->text(), "Apprentice");
    EXPECT_TRUE(view->_rangUpText->gameObject().activeSelf());
    EXPECT_NEAR(view->_rangNameText->color().a, 1.0f, 1e-3f);
    EXPECT_EQ(view->_progressBarView->IconPath(), "Textures/RankIcons/Rank02");
    // The new rank begins with 0 of its 5 sets, so the bar ends empty although it was full moments
    // ago.
    EXPECT_FLOAT_EQ(view->_progressBarView->Fill(), 0.0f);
    EXPECT_EQ(view->_progressBarView->percentText->text(), "0%");
    EXPECT_TRUE(view->_continueButton->gameObject().activeSelf());
    EXPECT_EQ(gateOpened, 0);

    view->_continueButton->onClick.Raise();
    view->_continueButton->onClick.Raise();  // the button listens no more
    // No frame is run between the click and this check: the gate opens and the celebration ends
    // within the click itself, and only the visual closing takes time.
    EXPECT_EQ(gateOpened, 1);
    EXPECT_FALSE(view->IsCelebrating());
    // 48 frames let the closing animation hide the backdrop, suns and button and bring the bar
    // back to its place and size.
    Seconds(0.8f);
    EXPECT_FALSE(view->_backgroundImage->gameObject().activeSelf());
    EXPECT_FALSE(view->_sunMaskAnimator->gameObject().activeSelf());
    EXPECT_FALSE(view->_sunMaskAnimator->IsRotating());
    EXPECT_FALSE(view->_continueButton->gameObject().activeSelf());
    EXPECT_FALSE(InMiddle());
    EXPECT_NEAR(view->_progressBarView->transform().localScale().x, 1.0f, 1e-3f);

    // Shown once: the next view has nothing new, and shows the bar of the second rank.
    Engine::Destroy(&view->gameObject());
    // The same service is still registered, now on the second rank with 0 of 5 sets. Being past
    // the first rank is what makes the bar visible, even at 0%.
    ShowView();
    EXPECT_EQ(view->ShownState(), PlayerRankStateUI::Default);
    EXPECT_TRUE(BarShown());
    EXPECT_EQ(view->_progressBarView->percentText->text(), "0%");
}

TEST_F(PlayerRankViewTest, WithTheFeatureOffOrNoServiceTheViewShowsNothing) {
    ShowView();  // no service registered
    // The view counts as having shown even with nothing to read from, so a missing service doesn't
    // leave it waiting.
    EXPECT_TRUE(view->HasShown());
    EXPECT_FALSE(BarShown());

    // A ladder without ranks switches the feature off.
    storage->SetString(PlayerRankService::PlayerRangStorageKey,
                       R"({"CurrentRankIndex":2,"SetsCollectedForCurrentRank":2,"TotalSets":10})");
    // The stored index 2 points past the end of this empty ladder, so neither building the service
    // nor adding a set below may rely on that index.
    service = std::make_shared<PlayerRankService>(*plainConverter, *storage, std::vector<RankData>{}, nullptr,
                                                  analytics.get());
    Infrastructure::Services::ServicesProvider::RegisterService<IPlayerRankService>(service);
    ASSERT_FALSE(service->IsEnabled());
    service->AddCompletedSet();
    ShowView();
    EXPECT_EQ(view->ShownState(), PlayerRankStateUI::Default);
    EXPECT_FALSE(BarShown());
    EXPECT_FALSE(view->_backgroundImage->gameObject().activeSelf());
}

}  // namespace
