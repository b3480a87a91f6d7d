// The lobby's daily reward button and marathon window, and the seasonal event's button with its
// info and reward windows, in the real lobby scene and pressed through the engine's input.
#include <fstream>
#include <sstream>

#include "application/localization/LocalizeText.h"
#include "application/time/Scheduler.h"
#include "application/toolkit/ProgressBarView.h"
#include "application/toolkit/TimerView.h"
#include "application/toolkit/TooltipView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lobby/events/ChristmasEventView.h"
#include "lobby/events/DailyMarathonButton.h"
#include "lobby/events/ModelGiftButtonLinks.h"
#include "meta/christmas/ChristmasEventGiftView.h"
#include "meta/christmas/ChristmasEventInfoPopUp.h"
#include "meta/christmas/ChristmasEventRewardPopUp.h"
#include "meta/christmas/ChristmasEventService.h"
#include "meta/christmas/ChristmasGiftHandler.h"
#include "meta/marathon/DailyMarathonDayView.h"
#include "meta/marathon/DailyMarathonManager.h"
#include "meta/marathon/DailyMarathonWindow.h"
#include "persistence/items/AmountParameter.h"
#include "support/LobbySceneFixture.h"
#include "support/SettableClock.h"

namespace Kestrum::Tests {
namespace {

using Features::ChristmasEvent::ChristmasEventGiftView;
using Features::ChristmasEvent::ChristmasEventInfoPopUp;
using Features::ChristmasEvent::ChristmasEventRewardPopUp;
using Features::ChristmasEvent::ChristmasEventService;
using Features::Marathon::DailyMarathonConfig;
using Features::Marathon::DailyMarathonManager;
using Features::Marathon::DailyMarathonWindow;
using nlohmann::json;
namespace Events = ApplicationState::LobbyState::Events;

// An unknown item and an item without an amount both count as 0, so a test can compare balances
// before and after a claim without checking that the item exists.
int Count(const Infrastructure::Items::IItemsManager& items, int id) {
    Infrastructure::Items::ItemParameters item;
    if (!items.TryGetItemModel(id, item)) return 0;
    auto amount = item.Get<Infrastructure::Items::AmountParameter>(Infrastructure::Items::ItemParameterType::Amount);
    return amount ? amount->Count() : 0;
}

// Answers the event's key from the field and passes every other key to the lobby's own config.
// While the field is empty the event key has no value, as in the marathon tests.
class EventsRemoteConfig final : public LobbyRemoteConfig {
public:
    std::optional<std::string> event;
    std::optional<std::string> GetString(const std::string& key) override {
        return key == ChristmasEventService::ConfigKey ? event : LobbyRemoteConfig::GetString(key);
    }
};

// A test first creates the service it needs with MakeMarathons or MakeEvent and then opens the
// lobby, so the views find the service when they start. Taps go through TapOn, windows are fetched
// with Window, and days pass by advancing the settable clock.
class LobbyEventsTest : public LobbySceneFixture {
protected:
    void SetUp() override {
        LobbySceneFixture::SetUp();
        clock = SettableClock::Register();
        Infrastructure::Services::ServicesProvider::RegisterService<Infrastructure::Links::IRemoteConfigLink>(remote);
        // Completed by default, since the daily button opens nothing before that; the test of that
        // case undoes it.
        tutorial->MarkLobbyTutorialComplete();
        MakeWindows();
        // The gifts count down on the scheduler, as in the game.
        auto* scheduler = Engine::GameObject::Create("Scheduler")->AddComponent<Infrastructure::Time::Scheduler>();
        // The scheduler is created before the lobby scene is loaded and has to survive that load.
        Engine::DontDestroyOnLoad(scheduler->gameObject());
        Infrastructure::Services::ServicesProvider::RegisterService<Infrastructure::Time::IScheduler>(
            static_cast<Infrastructure::Time::IScheduler*>(scheduler));
    }
    void TearDown() override {
        // The scene goes first: its views let go of the services as they are destroyed.
        LobbySceneFixture::TearDown();
        marathons.reset();
        event.reset();
    }
    /// The marathon manager over the shipped seven days.
    void MakeMarathons() {
        // Read from the source tree, so the tests follow the shipped config. If the file cannot be
        // opened the text stays empty and json::parse throws, which fails the test.
        std::ifstream file(std::filesystem::path(KESTRUM_SOURCE_DIR) / "tools/configs/newbee_marathon.json");
        std::stringstream text;
        text << file.rdbuf();
        auto config = std::make_shared<const DailyMarathonConfig>(json::parse(text.str()).get<DailyMarathonConfig>());
        // The lambda holds its own shared pointer, which keeps the config alive for as long as the
        // manager can ask for it.
        marathons = std::make_shared<DailyMarathonManager>(*storage, *typeNameConverter, [config] { return config; });
        Infrastructure::Services::ServicesProvider::RegisterService<DailyMarathonManager>(marathons);
    }
    /// The event with three gifts, the first without a wait; `unlocked` after three models.
    void MakeEvent(bool unlocked) {
        // In these nested braces a list made up of name and value pairs becomes a JSON object,
        // while the list of gifts, whose elements are objects, becomes an array.
        remote->event = json{{"IsFeatureEnabled", true},
                             {"RequiredSetsToUnlockEvent", 3},
                             {"Gifts",
                              {{{"Id", 60101}, {"Name", "tree"}, {"Order", 1}, {"TimeToUnlockInMinutes", 0}},
                               {{"Id", 60102}, {"Name", "box"}, {"Order", 2}, {"TimeToUnlockInMinutes", 60}},
                               {{"Id", 60103}, {"Name", "globe"}, {"Order", 3}, {"TimeToUnlockInMinutes", 120}}}}}
                            .dump();
        // Created only after the config text is in place, so the service finds it whenever it
        // reads it.
        event = std::make_shared<ChristmasEventService>(*storage, *plainConverter);
        Infrastructure::Services::ServicesProvider::RegisterService<Features::ChristmasEvent::IChristmasEventService>(
            event);
        // Three completed sets meet RequiredSetsToUnlockEvent exactly.
        if (unlocked)
            for (int i = 0; i < 3; ++i) event->AddCompletedSet();
    }
    // Gives a window 30 steps to appear and returns null if there is none, so the same call also
    // proves that a press opened nothing.
    template <class T>
    T* Window() {
        Step(30);
        return world().FindObjectOfType<T>();
    }

    std::shared_ptr<SettableClock> clock;
    // The registry shares this very object, so text that MakeEvent writes into it after SetUp is
    // what the services read.
    std::shared_ptr<EventsRemoteConfig> remote = std::make_shared<EventsRemoteConfig>();
    std::shared_ptr<DailyMarathonManager> marathons;
    std::shared_ptr<ChristmasEventService> event;
};

TEST_F(LobbyEventsTest, DailyButtonOpensTheWindowWhoseButtonsFollowTheClaimRhythm) {
    MakeMarathons();
    ASSERT_NE(OpenLobby(), nullptr);
    auto* button = world().Find("DailyMarathonButton");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_TRUE(world().Find("Notification")->activeSelf());
    ASSERT_TRUE(TapOn("DailyMarathonButton"));
    auto* window = Window<DailyMarathonWindow>();
    ASSERT_NE(window, nullptr);
    const auto views = window->DayViews();
    ASSERT_EQ(views.size(), 7u);
    EXPECT_EQ(views[0]->_dayLabel->text(), "Day 1");
    EXPECT_EQ(views[6]->_dayLabel->text(), "Day 7");
    EXPECT_TRUE(views[0]->_focused->activeSelf());
    // Coins and gems show their amount, a model its name.
    EXPECT_EQ(views[0]->_amountLabel->text(), "100");
    EXPECT_FALSE(views[2]->_amountLabel->gameObject().activeSelf());
    EXPECT_EQ(views[2]->_nameLabel->GetComponent<Engine::Text>()->text(), "Teddy bear");
    // The free claim is offered first; the video button takes its place only once the free one is
    // used.
    EXPECT_TRUE(window->_claimButton->gameObject().activeSelf());
    EXPECT_FALSE(window->_claimAdButton->gameObject().activeSelf());

    // The balance is taken before the press, so the check holds whatever number of coins the
    // fixture starts with.
    const int coins = Count(*items, 10001);
    ASSERT_TRUE(TapOn("ClaimButton"));
    EXPECT_EQ(Count(*items, 10001), coins + 100);
    EXPECT_TRUE(views[0]->_rewarded->activeSelf());
    EXPECT_TRUE(views[1]->_focused->activeSelf());
    EXPECT_FALSE(window->_claimButton->gameObject().activeSelf());
    EXPECT_TRUE(window->_claimAdButton->gameObject().activeSelf());  // one extra day by video
    EXPECT_FALSE(window->_cooldownObject->activeSelf());

    // After the video day the remaining time shows, and the free claim returns a day later.
    marathons->GetMarathonById(1)->ClaimReward(true);
    // That claim went straight to the marathon and not through the window's button, so the window
    // needs steps to notice it.
    Step(2);
    EXPECT_TRUE(window->_cooldownObject->activeSelf());
    EXPECT_EQ(window->_cooldownLabel->text(), "24 h. 0 m.");
    // 86400 seconds are the 24 hours just shown, so the wait is exactly over.
    clock->Advance(86400);
    Step(2);
    EXPECT_TRUE(window->_claimButton->gameObject().activeSelf());
    EXPECT_FALSE(window->_cooldownObject->activeSelf());
}

TEST_F(LobbyEventsTest, DailyButtonDoesNothingBeforeTheLobbyTutorialAndHidesOnceAllIsClaimed) {
    // SetUp has already marked the lobby tutorial complete, so the stored flag is taken back and
    // the service is built anew from the storage. The assignment destroys the old service, which
    // is why SetInstance must follow before anything asks for the instance.
    storage->SetInt("tutorial_completed_2", 0);
    tutorial = std::make_unique<Features::Tutorial::TutorialService>(*storage);
    Features::Tutorial::TutorialService::SetInstance(tutorial.get());
    MakeMarathons();
    ASSERT_NE(OpenLobby(), nullptr);
    // Both ways in are tried, the link and then the button itself. The tap has to land, so the
    // missing window is due to the tutorial and not to a missed button.
    Events::DailyRewardsButtonLink().Open(60201);
    ASSERT_TRUE(TapOn("DailyMarathonButton"));
    EXPECT_EQ(Window<DailyMarathonWindow>(), nullptr);

    auto* marathon = marathons->GetMarathonById(1);
    // A free claim comes round once a day, so each claim is followed by a full day, seven times
    // for the seven days.
    for (int day = 0; day < 7; ++day) {
        marathon->ClaimReward(false);
        clock->Advance(86400);
    }
    Step(2);
    // The argument includes inactive objects; the button is expected to be hidden, and a plain
    // search would not return it.
    auto* button = world().FindObjectOfType<Events::DailyMarathonButton>(true);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->gameObject().activeSelf());
    EXPECT_FALSE(Events::DailyRewardsButtonLink().IsButtonShown(60201));  // the marathon's models are out of reach
}

TEST_F(LobbyEventsTest, LockedEventShowsTheModelsStillNeeded) {
    MakeEvent(false);
    // One of three sets is done: the bar reads 1/3 and the tooltip names the remaining 3 - 1 = 2.
    event->AddCompletedSet();
    ASSERT_NE(OpenLobby(), nullptr);
    auto* view = Events::ChristmasEventView::Instance();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CurrentState(), Events::ChristmasEventView::State::Locked);
    EXPECT_EQ(view->progressBarView->progressText->text(), "1/3");
    // A locked event still takes the press, but answers with the tooltip instead of the info
    // window.
    ASSERT_TRUE(TapOn("ChristmasEventButton"));
    EXPECT_TRUE(view->tooltipView->isVisible());
    EXPECT_EQ(view->tooltipView->text->text(), "Models left to unlock the event: 2");
    EXPECT_EQ(Window<ChristmasEventInfoPopUp>(), nullptr);
}

TEST_F(LobbyEventsTest, ClaimableGiftIsOpenedAndClaimedThroughBothWindows) {
    MakeEvent(true);
    ASSERT_NE(OpenLobby(), nullptr);
    auto* view = Events::ChristmasEventView::Instance();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CurrentState(), Events::ChristmasEventView::State::Unlocked);
    EXPECT_TRUE(view->notifyContainer->activeSelf());
    EXPECT_TRUE(view->firstOpenTutorial->activeSelf());

    ASSERT_TRUE(TapOn("ChristmasEventButton"));
    auto* info = Window<ChristmasEventInfoPopUp>();
    ASSERT_NE(info, nullptr);
    // Opening the window is what completes the first hint. It is stored with the event, and the
    // hint in the lobby goes away at once.
    EXPECT_TRUE(event->Storage().GetValue()->IsFirstOpenTutorialCompleted);
    EXPECT_FALSE(view->firstOpenTutorial->activeSelf());
    const auto gifts = info->GiftViews();
    ASSERT_EQ(gifts.size(), 3u);
    // The first gift has no wait and can be claimed straight away; the later ones stay unclaimed
    // until their turn in the order.
    EXPECT_EQ(gifts[0]->CurrentState(), ChristmasEventGiftView::State::Active);
    EXPECT_EQ(gifts[1]->CurrentState(), ChristmasEventGiftView::State::Unclaimed);
    EXPECT_EQ(info->mainButtonText->text(), "Claim");
    EXPECT_TRUE(info->claimTutorial->activeSelf());

    ASSERT_TRUE(TapOn("MainButton"));
    auto* reward = Window<ChristmasEventRewardPopUp>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->progressText->text(), "1/3");
    // Pressing the main button already completes the claim hint, before the gift itself is opened
    // or claimed.
    EXPECT_TRUE(event->Storage().GetValue()->IsClaimTutorialCompleted);
    ASSERT_TRUE(TapOn("OpenButton"));
    // The claim button appears only after the gift has opened, so the opening gets 60 steps before
    // it is looked for.
    Step(60);
    EXPECT_TRUE(reward->IsOpened());
    ASSERT_TRUE(reward->claimButton->gameObject().activeInHierarchy());
    // Opening the gift hands nothing over; the item arrives with the press on the claim button.
    EXPECT_FALSE(items->HasItem(60101));
    ASSERT_TRUE(TapOn("ClaimButton"));
    EXPECT_TRUE(items->HasItem(60101));
    ASSERT_NE(event->GiftHandler(), nullptr);
    // Claiming moves the handler on to the next gift in order, the one with a wait of 60 minutes.
    EXPECT_EQ(event->GiftHandler()->GiftConfig().Id, 60102);
    Step(30);
    // Back in the lobby the button counts the next gift's hour down.
    EXPECT_FALSE(view->notifyContainer->activeSelf());
    EXPECT_TRUE(view->timerView->gameObject().activeSelf());
    // Either text is right for a wait of 60 minutes: the full hour before the first second has run
    // off, 59m 59s after it.
    EXPECT_TRUE(view->timerView->label->text() == "01h 00m" || view->timerView->label->text() == "59m 59s")
        << view->timerView->label->text();

    // The selection's gift button opens the info window, which now shows the first gift claimed and says OK.
    Events::ChristmasEventButtonLink link;
    EXPECT_TRUE(link.IsButtonShown(60102));
    link.Open(60102);
    auto* again = Window<ChristmasEventInfoPopUp>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GiftViews()[0]->CurrentState(), ChristmasEventGiftView::State::Claimed);
    // The second gift is the current one although its hour is still running. Nothing can be
    // claimed yet, so the main button says OK.
    EXPECT_EQ(again->GiftViews()[1]->CurrentState(), ChristmasEventGiftView::State::Active);
    EXPECT_EQ(again->mainButtonText->text(), "OK");
}

}  // namespace
}  // namespace Kestrum::Tests
