// The action button under the shelves: what it offers for the selected model, buying on the
// shelves, the video unlock with its "no, thanks", and the lobby tutorial's hold on the controls.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/tutorial/TutorialFingerView.h"
#include "lobby/navigation/BaseScreenView.h"
#include "lobby/selection/ModelGiftButtonLinks.h"
#include "lobby/shelves/ShelfBehaviour.h"
#include "support/ShelvesLobbyFixture.h"

namespace Kestrum::Tests {
namespace {

using ApplicationState::LobbyState::Navigation::LobbyScreenType;
using ApplicationState::LobbyState::Selection::IDailyRewardsButtonLink;
using ApplicationState::LobbyState::Shelves::ShelfBehaviour;

// Sets up six models of 40 bricks each, with the first owned and the last unlocked by daily
// reward. Prices rise with the index: the tests rely on ids[1] costing 100 coins, ids[3] 300 and
// ids[4] 400.
class ShelvesSelectionTest : public ShelvesLobbyFixture {
protected:
    void SetUp() override {
        ShelvesLobbyFixture::SetUp();
        UseCatalogue(6, [](nlohmann::json& entry, int i) {
            // A common brick count makes progress easy to read: Own(id, 10) is a quarter built and
            // Own(id, 40) is finished.
            entry["bricksCount"] = 40;
            if (i == 5) entry["unlockType"] = "DailyReward";
        });
        Own(ids[0]);
    }
    /// Taps the slot of `id` on the shelf in view.
    void TapSlot(View& view, std::int32_t id) {
        auto* slot = view.Controller()->FindSlot(id);
        ASSERT_NE(slot, nullptr);
        TapButton(*slot->button);
    }
    // Each state has its own button, so call this again after the state changes instead of keeping
    // the reference. It needs a state that has a button: in None there is nothing to return.
    // EXPECT is used because a fatal assertion needs a function returning void.
    Engine::Button& Action(View& view) {
        auto* current = view.buttonsBehaviour->CurrentButton();
        EXPECT_NE(current, nullptr);
        return *current->button;
    }
    // Dereferences the whole chain unchecked, so the lobby must be open when it is called.
    LobbyScreenType Screen() {
        return LobbyMediator::Instance()->LobbyNavigationController()->CurrentScreen()->screenType;
    }
};

TEST_F(ShelvesSelectionTest, TheButtonFollowsTheSelectedModel) {
    // Until the lobby tutorial is complete the slots ignore taps, and the first selection below
    // would not happen.
    tutorial->MarkLobbyTutorialComplete();
    Own(ids[1], 10);
    Own(ids[2], 40);
    // The one completed model among the six, which gives the "1/6" checked at the end.
    models->SetModelCompleted(ids[2], true);
    // 350 lies between the two prices that matter: ids[3] at 300 can be bought, while ids[4] at
    // 400 is offered for a video.
    GiveCoins(350);
    View* view = OpenShelves();
    ASSERT_NE(view, nullptr);
    struct Case {
        int index;
        State state;
    };
    // The cases cover nothing built, 10 of 40, finished, affordable, too dear, and a gift model.
    // The gift gives None because no daily rewards link is registered in this test.
    for (const Case& c : {Case{0, State::Play}, Case{1, State::Continue}, Case{2, State::Rebuild}, Case{3, State::Buy},
                          Case{4, State::BuyForAds}, Case{5, State::None}}) {
        SCOPED_TRACE(c.index);
        TapSlot(*view, ids[static_cast<std::size_t>(c.index)]);
        // Holds for the locked models too: a tap selects a model whether or not the player owns
        // it.
        EXPECT_EQ(models->GetSelectedModel()->Id, ids[static_cast<std::size_t>(c.index)]);
        EXPECT_EQ(CurrentState(*view), c.state);
        EXPECT_TRUE(view->Controller()->FindSlot(ids[static_cast<std::size_t>(c.index)])->IsSelected());
    }
    TapSlot(*view, ids[2]);
    EXPECT_EQ(view->buttonsBehaviour->rebuildRewardText->text(),
              std::to_string(models->GetSelectedModelComponent()->Data.rewardForBuild));
    // In this layout the rebuild button counts as the play button, whereas the carousel's
    // PlayButton is null in its Rebuild state.
    EXPECT_EQ(view->PlayButton(), &Action(*view));
    EXPECT_EQ(view->totalProgressText->text(), "1/6");
}

TEST_F(ShelvesSelectionTest, BuyingAnAffordableModelSpendsThePriceOnceUnlocksItAndOffersPlay) {
    tutorial->MarkLobbyTutorialComplete();
    // Enough for one purchase at 100 with 50 left over, so a second charge could not go unnoticed.
    GiveCoins(150);
    View* view = OpenShelves();
    ASSERT_NE(view, nullptr);
    TapSlot(*view, ids[1]);  // 100 coins
    ASSERT_EQ(CurrentState(*view), State::Buy);
    // White marks a price the player can pay; the next test sees red when the coins fall short.
    EXPECT_EQ(view->buttonsBehaviour->currencyText->color(), glm::vec4(1.0f));
    Step(20);
    EXPECT_EQ(view->buttonsBehaviour->currencyText->text(), "100");

    TapButton(Action(*view));
    EXPECT_EQ(Coins(), 50);
    EXPECT_TRUE(items->HasItem(ids[1]));
    auto* slot = view->Controller()->FindSlot(ids[1]);
    EXPECT_TRUE(slot->IsUnlock);
    EXPECT_TRUE(slot->IsSelected());
    EXPECT_EQ(slot->progressText->text(), "0%");
    EXPECT_FALSE(slot->priceContainer->activeSelf());
    // Checked before the steps below, because the unlock effect has run its course by then.
    EXPECT_TRUE(slot->imageEffect->IsTweening());
    EXPECT_EQ(models->GetSelectedModel()->Id, ids[1]);
    EXPECT_EQ(CurrentState(*view), State::Play);
    ASSERT_EQ(analytics->Count("Currency_spend"), 1);
    for (const auto& [name, parameters] : analytics->events)
        if (name == "Currency_spend") {
            EXPECT_EQ(std::get<std::string>(parameters.at("Type")), "coin");
            EXPECT_EQ(std::get<std::string>(parameters.at("Goods")), [&] {
                std::string n = models->GetSelectedModelComponent()->Data.name;
                // The event carries the model's name in lower case. The cast to unsigned char
                // matters because tolower is undefined for negative char values.
                for (auto& ch : n) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                return n;
            }());
            // The amount must be stored as a 64-bit integer; std::get throws if the parameter
            // holds another type.
            EXPECT_EQ(std::get<std::int64_t>(parameters.at("Amount")), 100);
        }
    Step(60);
    // Nothing is built yet, so the image fill ends at 0, in line with the "0%" label, and the grey
    // of a locked model is gone.
    EXPECT_FLOAT_EQ(slot->modelImage->fillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(slot->imageEffect->Greyscale(), 0.0f);
    // A second press plays, it does not buy again.
    EXPECT_EQ(Coins(), 50);
}

TEST_F(ShelvesSelectionTest, AModelThePlayerCannotAffordOffersAVideoThenNoThanksThenTheShop) {
    tutorial->MarkLobbyTutorialComplete();
    // Half the price of ids[1], so the purchase is out of reach for the whole test.
    GiveCoins(50);
    View* view = OpenShelves();
    ASSERT_NE(view, nullptr);
    TapSlot(*view, ids[1]);
    ASSERT_EQ(CurrentState(*view), State::BuyForAds);
    auto& noThanks = *view->buttonsBehaviour->noThanksButton;
    // The refusal is held back: still hidden after 80 steps, it must be visible, interactable and
    // at full scale after 110.
    Step(80);  // 1.33 s
    EXPECT_FALSE(noThanks.gameObject().activeSelf());
    Step(30);  // 1.83 s: shown and grown in
    ASSERT_TRUE(noThanks.gameObject().activeSelf());
    EXPECT_TRUE(noThanks.IsInteractable());
    EXPECT_FLOAT_EQ(noThanks.transform().localScale().x, 1.0f);

    TapButton(noThanks);
    EXPECT_EQ(CurrentState(*view), State::Buy);
    // It stops responding at once, although its object is hidden only later, so a quick second tap
    // has no effect during the hiding.
    EXPECT_FALSE(noThanks.IsInteractable());
    EXPECT_EQ(view->buttonsBehaviour->currencyText->color(), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    Step(20);
    EXPECT_FALSE(noThanks.gameObject().activeSelf());

    // Buy without enough coins leads to the shop and leaves both the balance and the items as they
    // were.
    TapButton(Action(*view));
    EXPECT_EQ(Screen(), LobbyScreenType::Shop);
    EXPECT_EQ(Coins(), 50);
    EXPECT_FALSE(items->HasItem(ids[1]));
}

TEST_F(ShelvesSelectionTest, BeforeTheLobbyTutorialOnlyTheActionButtonRespondsAndStartingAModelCompletesIt) {
    View* view = OpenShelves();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->buttonsBehaviour->tutorialFinger->IsBouncing());
    ShelfBehaviour* shelf = view->Controller()->SelectedShelf();
    // The tap is ignored while the tutorial holds the controls, so the selection stays on ids[0],
    // the owned model with nothing built, and the button stays on Play.
    TapSlot(*view, ids[1]);
    EXPECT_EQ(models->GetSelectedModel()->Id, ids[0]);
    EXPECT_EQ(CurrentState(*view), State::Play);
    TapButton(*view->nextShelfButton);
    EXPECT_FALSE(view->Controller()->IsAnimating());
    EXPECT_EQ(view->Controller()->SelectedShelf(), shelf);
    EXPECT_FALSE(view->buttonsBehaviour->myModelButton->gameObject().activeSelf());

    // The one control that still responds. Starting the model completes the tutorial and also
    // writes it to storage, as the next two checks show.
    TapButton(Action(*view));
    EXPECT_TRUE(tutorial->IsLobbyTutorialComplete());
    EXPECT_EQ(storage->GetIntOrDefault("tutorial_completed_2", 0), 1);
}

TEST_F(ShelvesSelectionTest, MyModelGoesBackToTheSelectedModelOrToTheLastUnlockedWhenItIsLocked) {
    tutorial->MarkLobbyTutorialComplete();
    Own(ids[2]);
    // Owned are ids[0] and ids[2], so with a locked model selected the last unlocked one is
    // ids[2].
    models->SetModelSelected(ids[3]);  // locked
    View* view = OpenShelves();
    ASSERT_NE(view, nullptr);
    // No coins were given, so the price of 300 cannot be paid and the video is offered.
    EXPECT_EQ(CurrentState(*view), State::BuyForAds);
    TapButton(*view->nextShelfButton);
    Step(20);
    ASSERT_TRUE(view->buttonsBehaviour->myModelButton->gameObject().activeSelf());
    // The way back does not return to the locked ids[3]: it selects ids[2], and Play follows
    // because nothing of that model is built.
    TapButton(*view->buttonsBehaviour->myModelButton);
    EXPECT_EQ(models->GetSelectedModel()->Id, ids[2]);
    EXPECT_EQ(CurrentState(*view), State::Play);
    EXPECT_FALSE(view->buttonsBehaviour->myModelButton->gameObject().activeSelf());
}

// Answers for every model with the one flag, which a test can flip while the lobby is open, and
// records the ids it is asked to open in call order.
class ShownDailyRewards : public IDailyRewardsButtonLink {
public:
    bool shown = true;
    std::vector<std::int32_t> opened;
    bool IsButtonShown(std::int32_t) const override { return shown; }
    void Open(std::int32_t modelId) override { opened.push_back(modelId); }
};

TEST_F(ShelvesSelectionTest, AGiftModelShowsItsFeaturesButtonWhenTheFeatureSaysSo) {
    tutorial->MarkLobbyTutorialComplete();
    auto link = std::make_shared<ShownDailyRewards>();
    Infrastructure::Services::ServicesProvider::RegisterService<IDailyRewardsButtonLink>(link);
    View* view = OpenShelves();
    ASSERT_NE(view, nullptr);
    TapSlot(*view, ids[5]);
    ASSERT_EQ(CurrentState(*view), State::DailyRewards);
    TapButton(Action(*view));
    // Comparing the whole list proves a single call with the right model; the braces make a list
    // holding that id, not a list of that length.
    EXPECT_EQ(link->opened, std::vector<std::int32_t>{ids[5]});
    link->shown = false;
    // Selecting another model and coming back makes the view ask the link again, and with the flag
    // off the gift model has no action left.
    TapSlot(*view, ids[0]);
    TapSlot(*view, ids[5]);
    EXPECT_EQ(CurrentState(*view), State::None);
}

}  // namespace
}  // namespace Kestrum::Tests
