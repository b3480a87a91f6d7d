// The carousel layout of the lobby's main screen on the real lobby scene: which model it opens
// on, stepping with wrap, the information block, and buying a locked model, whose dark
// silhouette then breaks apart into coloured bricks while the button turns to Start.
#include <algorithm>

#include <gtest/gtest.h>

#include "application/toolkit/PreviewRotation.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/bricks/GameBrick.h"
#include "game/model/GameModel.h"
#include "lobby/preview/ModelLobbyPreview.h"
#include "lobby/screens/LobbyScreenView.h"
#include "lobby/selection/ModelSelectionViewVariantA.h"
#include "persistence/items/AmountParameter.h"
#include "persistence/items/ItemIds.h"
#include "support/AdsStack.h"
#include "support/LobbySceneFixture.h"

namespace Kestrum::Tests {
namespace {

using namespace ApplicationState::LobbyState;
using ButtonState = Selection::LobbyModelActionButtonView::State;
using PreviewState = Preview::ModelLobbyPreview::State;

// Runs the carousel on the real lobby scene, from the stored selection through the view and its
// action button to the model preview. Each test prepares ownership, progress, coins and selection
// first and then opens the lobby, because the view takes its starting model and state from them.
// After that the tests tap real buttons or step frames, and compare the view, the preview, the
// item store and the analytics with one another. The later tests add an advertising stack, so that
// a video can be closed early or watched to its end.
constexpr std::int32_t Duck = 60002;
constexpr std::int32_t Goldfish = 60015;  // 60 coins
constexpr std::int32_t MarathonGift = 60201;

class CarouselTest : public LobbySceneFixture {
protected:
    // Fixes the carousel layout and completes both tutorials, since stepping between models is
    // ignored while the lobby tutorial is open.
    void SetUp() override {
        LobbySceneFixture::SetUp();
        lobbyRemote->lobbyConfig = R"({"ConfigName": "carousel", "LobbyVariantType": "VariantA"})";
        tutorial->MarkModelTutorialComplete();
        tutorial->MarkLobbyTutorialComplete();
    }

    // Walks from the mediator through the current screen to its selection view. It gives null when
    // the lobby did not open, when the current screen is not the main one or when the layout has
    // another selection view, so each test asserts the result before using it.
    Selection::ModelSelectionViewVariantA* Open() {
        if (!OpenLobby()) return nullptr;
        auto* mediator = LobbyMediator::Instance();
        auto* screen = dynamic_cast<Screens::LobbyScreenView*>(mediator->LobbyNavigationController()->CurrentScreen());
        return screen ? dynamic_cast<Selection::ModelSelectionViewVariantA*>(screen->modelSelectionView.Get())
                      : nullptr;
    }
    // Coins are an ordinary item whose count travels in an Amount parameter.
    void GiveCoins(std::int32_t amount) {
        items->TryAddItem(Infrastructure::Items::ItemParameters(
            Infrastructure::Items::ItemIds::Coins, {std::make_shared<Infrastructure::Items::AmountParameter>(amount)}));
    }
    // Counts zero both when the player has no coin item and when the item carries no amount.
    std::int32_t Coins() const {
        Infrastructure::Items::ItemParameters item;
        if (!items->TryGetItemModel(Infrastructure::Items::ItemIds::Coins, item)) return 0;
        auto amount =
            item.Get<Infrastructure::Items::AmountParameter>(Infrastructure::Items::ItemParameterType::Amount);
        return amount ? amount->Count() : 0;
    }
    // A missing label reads as empty text, so the comparison fails with a message instead of a
    // crash.
    static std::string TextOf(const Engine::Ref<Engine::Text>& text) { return text ? text->text() : ""; }
};

TEST_F(CarouselTest, OpensOnTheFirstListedModelWhenTheStoredOneIsNotListed) {
    models->SetModelSelected(MarathonGift);  // given away by the marathon: not in the carousel until owned
    auto* view = Open();
    ASSERT_NE(view, nullptr);
    const auto& list = view->ModelsList();
    ASSERT_FALSE(list.empty());
    EXPECT_TRUE(std::none_of(list.begin(), list.end(), [](const auto& m) { return m.Id == MarathonGift; }));
    EXPECT_EQ(view->CurrentIndex(), 0);
    EXPECT_EQ(view->ShownModelId(), list.front().Id);
    // The view also corrects the stored selection, so the model that is shown and the one that
    // would be played agree.
    EXPECT_EQ(models->GetSelectedModel()->Id, list.front().Id);
    EXPECT_EQ(TextOf(view->modelsCountLabel), "1/" + std::to_string(list.size()));
}

// Index, stored selection, counter and preview must move together. From index 0 a step back leads
// to count - 1, and a step forward from there leads to 0 again.
TEST_F(CarouselTest, SteppingWrapsAtBothEndsAndSelectsTheShownModel) {
    models->SetModelSelected(Duck);
    auto* view = Open();
    ASSERT_NE(view, nullptr);
    const auto& list = view->ModelsList();
    const auto count = static_cast<int>(list.size());
    // With only two models index 1 would also be the last, and the forward step at the end could
    // not be told from a backward one.
    ASSERT_GT(count, 2);
    ASSERT_EQ(view->CurrentIndex(), 0);

    ASSERT_TRUE(TapOn("PreviousButton"));
    EXPECT_EQ(view->CurrentIndex(), count - 1);
    EXPECT_EQ(models->GetSelectedModel()->Id, list.back().Id);
    EXPECT_EQ(TextOf(view->modelsCountLabel), std::to_string(count) + "/" + std::to_string(count));
    EXPECT_EQ(view->ModelPreview()->ModelId(), list.back().Id);

    ASSERT_TRUE(TapOn("NextButton"));
    EXPECT_EQ(view->CurrentIndex(), 0);
    ASSERT_TRUE(TapOn("NextButton"));
    EXPECT_EQ(view->CurrentIndex(), 1);
    EXPECT_EQ(models->GetSelectedModel()->Id, list[1].Id);
}

TEST_F(CarouselTest, SteppingWaitsForTheLobbyTutorial) {
    // The set-up has already marked this tutorial complete, so the flag is cleared and a new
    // service is built from storage before the lobby opens.
    storage->SetInt("tutorial_completed_2", 0);
    tutorial = std::make_unique<Features::Tutorial::TutorialService>(*storage);
    Features::Tutorial::TutorialService::SetInstance(tutorial.get());
    ASSERT_FALSE(tutorial->IsLobbyTutorialComplete());
    auto* view = Open();
    ASSERT_NE(view, nullptr);
    const int before = view->CurrentIndex();
    // The actions are called directly, without the buttons, so the test shows that the actions
    // themselves refuse to step.
    view->ActionNext();
    view->ActionPrev();
    EXPECT_EQ(view->CurrentIndex(), before);
}

// The rows run on one shared storage and their order matters: the locked row must come first,
// because setting progress in a later row makes the player own the model. The lobby is opened anew
// for each row.
TEST_F(CarouselTest, TheInformationBlockFollowsTheModelsState) {
    struct Case {
        const char* name;
        std::int32_t installed;  // -1: not owned
        std::int32_t record;
        ButtonState button;
        PreviewState preview;
        bool lock, progress, bricksCount, recordShown;
    };
    const std::int32_t bricks = 28;  // the goldfish
    const Case cases[] = {
        {"locked, affordable", -1, 0, ButtonState::Buy, PreviewState::Buy, true, false, true, false},
        {"owned, not started", 0, 0, ButtonState::Start, PreviewState::Empty, false, true, false, false},
        {"half built", 14, 0, ButtonState::Continue, PreviewState::InProgress, false, true, false, false},
        {"finished, with a best time", bricks, 75, ButtonState::Rebuild, PreviewState::InProgress, false, false, true,
         true},
    };
    // 100 coins cover the price of 60, so the locked row offers Buy; without them the button would
    // offer the video.
    GiveCoins(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A value of -1 leaves the model unowned. Zero still stores a progress list, an empty one,
        // and that is what makes the model owned but not started.
        if (c.installed >= 0) {
            std::vector<std::int32_t> progress;
            for (int i = 0; i < c.installed; ++i) progress.push_back(i);
            models->SetModelProgress(Goldfish, progress);
            models->SetModelRecordTime(Goldfish, c.record);
        }
        models->SetModelSelected(Goldfish);
        auto* view = Open();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->ShownModelId(), Goldfish);
        EXPECT_EQ(view->actionButton->CurrentState(), c.button);
        EXPECT_EQ(view->ModelPreview()->CurrentState(), c.preview);
        EXPECT_EQ(view->lockObject->activeSelf(), c.lock);
        EXPECT_EQ(view->buildingProgressObject->activeSelf(), c.progress);
        EXPECT_EQ(view->bricksCountObject->activeSelf(), c.bricksCount);
        // A model never completed has no best time to show.
        EXPECT_EQ(view->recordObject->activeSelf(), c.recordShown);
        // The record is stored in seconds: 75 is one minute and 15 seconds.
        if (c.recordShown) {
            EXPECT_EQ(TextOf(view->recordTimeLabel), "01:15");
        }
        EXPECT_EQ(TextOf(view->piecesCountLabel), std::to_string(bricks));
        // An unowned model counts as zero bricks, so -1 shows as 0/28. The half-built row gives
        // 14/28 and a fill of 0.5.
        const std::int32_t shown = std::max(c.installed, 0);
        EXPECT_EQ(TextOf(view->progressText), std::to_string(shown) + "/" + std::to_string(bricks));
        EXPECT_FLOAT_EQ(view->progressSlider->fillAmount(), static_cast<float>(shown) / bricks);
        EXPECT_EQ(view->actionButton->rebuildInformation->activeSelf(), c.button == ButtonState::Rebuild);
    }
}

// One tap has to change the items, the button, the information block and the preview at once, so
// these are checked before another frame is stepped. The fall and the shrinking take time and are
// checked after that.
TEST_F(CarouselTest, BuyingBreaksTheSilhouetteIntoColouredBricksAndOffersStart) {
    GiveCoins(100);
    models->SetModelSelected(Goldfish);
    auto* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->actionButton->CurrentState(), ButtonState::Buy);
    EXPECT_EQ(TextOf(view->actionButton->priceLabel), "60");
    auto* preview = view->ModelPreview();
    ASSERT_NE(preview, nullptr);
    auto* model = preview->InstantiatedModel();
    ASSERT_NE(model, nullptr);
    auto bricks = model->GetBuildingBricks();
    ASSERT_EQ(bricks.size(), 28u);
    // Materials are compared by address: the silhouette is one shared material object on all
    // bricks, and a coloured brick must no longer point to it.
    auto* blacked = bricks.front()->MainRenderer()->sharedMaterial().get();
    for (auto* brick : bricks) {
        EXPECT_EQ(brick->MainRenderer()->sharedMaterial().get(), blacked);  // one dark material for all
        EXPECT_TRUE(brick->MainRigidbody()->isKinematic());
    }
    // Gives the height of the topmost brick. The start value lies far below any brick, so the
    // first one replaces it.
    auto highest = [&] {
        float y = -1e9f;
        for (auto* brick : bricks) y = std::max(y, brick->transform().position().y);
        return y;
    };
    const float highestBefore = highest();

    ASSERT_TRUE(TapOn("ActionButton"));
    EXPECT_TRUE(items->HasItem(Goldfish));
    // The 100 coins given less the price of 60.
    EXPECT_EQ(Coins(), 40);
    EXPECT_EQ(view->actionButton->CurrentState(), ButtonState::Start);
    EXPECT_EQ(preview->CurrentState(), PreviewState::Destroy);
    EXPECT_FALSE(view->lockObject->activeSelf());
    EXPECT_TRUE(view->buildingProgressObject->activeSelf());
    EXPECT_FALSE(view->bricksCountObject->activeSelf());
    EXPECT_EQ(view->PlayButton(), view->actionButton->button.Get());
    // The preview must keep the same model object; otherwise the brick pointers collected before
    // the purchase would no longer be its bricks.
    ASSERT_EQ(preview->InstantiatedModel(), model);  // the same bricks, now loose
    for (auto* brick : bricks) {
        EXPECT_NE(brick->MainRenderer()->sharedMaterial().get(), blacked);
        EXPECT_FALSE(brick->MainRigidbody()->isKinematic());
    }
    // Exactly one event is asserted first, which also guarantees that the search below finds an
    // entry before it is dereferenced.
    ASSERT_EQ(analytics->Count("Currency_spend"), 1);
    const auto& spend = std::find_if(analytics->events.begin(), analytics->events.end(), [](const auto& e) {
                            return e.first == "Currency_spend";
                        })->second;
    EXPECT_EQ(std::get<std::string>(spend.at("Type")), "coin");
    EXPECT_EQ(std::get<std::string>(spend.at("Goods")), "goldfish");
    EXPECT_EQ(std::get<std::int64_t>(spend.at("Amount")), 60);

    // They fall onto the preview's floor, and the picture shrinks a little.
    const float scaleBefore = preview->previewRoot->localScale().x;
    // Ninety frames are a second and a half at 60 frames a second, time for the bricks to land and
    // the scale to settle.
    Step(90);
    EXPECT_LT(highest(), highestBefore - 0.2f);
    // The floor check allows half a unit below the preview's origin; a brick that had missed the
    // floor would be falling well past that by now.
    for (auto* brick : bricks)
        EXPECT_GT(brick->transform().position().y, preview->transform().position().y - 0.5f)
            << "fell through the floor";
    EXPECT_LT(preview->previewRoot->localScale().x, scaleBefore);
    EXPECT_NEAR(preview->previewRoot->localScale().x, preview->DesiredScale().x, 0.01f);
}

// No coins are given here, so the price of 60 is out of reach and the button starts with the video
// offer. Declining it leads to the ordinary price, marked as not affordable.
TEST_F(CarouselTest, AModelThePlayerCannotAffordOffersTheVideoThenThePriceInRed) {
    models->SetModelSelected(Goldfish);
    auto* view = Open();
    ASSERT_NE(view, nullptr);
    auto* button = view->actionButton.Get();
    ASSERT_EQ(button->CurrentState(), ButtonState::AdsBuy);
    EXPECT_FALSE(button->noThanksLabel->gameObject().activeSelf());
    // The delay is in seconds and Step counts frames, so it is multiplied by 60; five more frames
    // keep the check clear of the exact moment.
    Step(static_cast<int>(Selection::LobbyModelActionButtonView::NoThanksDelay * 60.0f) + 5);
    ASSERT_TRUE(button->noThanksLabel->gameObject().activeSelf());
    ASSERT_TRUE(TapOn("NoThanks"));
    EXPECT_EQ(button->CurrentState(), ButtonState::Buy);
    EXPECT_EQ(button->priceLabel->color(), Selection::LobbyModelActionButtonView::NotEnoughColor);
    EXPECT_FALSE(button->noThanksLabel->gameObject().activeSelf());

    // Pressing the red price leads to the shop.
    ASSERT_TRUE(TapOn("ActionButton"));
    EXPECT_FALSE(items->HasItem(Goldfish));
    EXPECT_EQ(LobbyMediator::Instance()->LobbyNavigationController()->CurrentScreen()->screenType,
              Navigation::LobbyScreenType::Shop);
}

TEST_F(CarouselTest, AModelNotStartedShowsASmallHeapOfItsLooseBricks) {
    // An empty progress list makes the player own the goldfish without a single brick installed.
    models->SetModelProgress(Goldfish, {});
    models->SetModelSelected(Goldfish);
    auto* view = Open();
    ASSERT_NE(view, nullptr);
    auto* preview = view->ModelPreview();
    ASSERT_EQ(preview->CurrentState(), PreviewState::Empty);
    // In this state no model is instantiated. The heap's bricks are separate objects under the
    // preview root, which is why they are collected from there.
    EXPECT_EQ(preview->InstantiatedModel(), nullptr);
    Step(150);  // the spawner drops them one by one
    int loose = 0;
    for (auto* brick :
         preview->previewRoot->gameObject().GetComponentsInChildren<ApplicationState::GameState::Bricks::GameBrick>()) {
        ++loose;
        EXPECT_FALSE(brick->MainRigidbody()->isKinematic());
        EXPECT_GT(brick->transform().position().y, preview->transform().position().y - 1.0f)
            << "fell through the floor";
    }
    // The size of the heap is only bounded, so the test accepts any count from HeapMin to HeapMax.
    EXPECT_GE(loose, Preview::ModelLobbyPreview::HeapMin);
    EXPECT_LE(loose, Preview::ModelLobbyPreview::HeapMax);
    EXPECT_FLOAT_EQ(preview->previewRoot->localScale().x, 1.0f);
}

// The expected scale comes from the same function that the preview offers for a model, so the test
// follows the way there and not a fixed number.
TEST_F(CarouselTest, TheModelGrowsSmoothlyToTheScaleThatFitsIt) {
    std::vector<std::int32_t> half;
    for (int i = 0; i < 14; ++i) half.push_back(i);
    models->SetModelProgress(Goldfish, half);
    models->SetModelSelected(Goldfish);
    auto* view = Open();
    ASSERT_NE(view, nullptr);
    auto* preview = view->ModelPreview();
    ASSERT_EQ(preview->CurrentState(), PreviewState::InProgress);
    const float fit = Preview::ModelLobbyPreview::FittingScale(*preview->InstantiatedModel());
    EXPECT_FLOAT_EQ(preview->DesiredScale().x, fit);
    // With a fitting scale of exactly 1 there would be no growth to see, and the checks below
    // would pass without proving anything.
    ASSERT_NE(fit, 1.0f);
    // Each frame closes min(dt * 5, 1) of what is left.
    preview->SetModel(view->ModelsList()[static_cast<std::size_t>(view->CurrentIndex())], PreviewState::InProgress);
    EXPECT_FLOAT_EQ(preview->previewRoot->localScale().x, 1.0f);
    Step(1);
    const float dt = 1.0f / 60.0f;
    // At 60 frames a second one frame closes 5/60, a twelfth, of the gap. With a fit of 1.6, for
    // example, the scale would go from 1 to 1.05.
    EXPECT_NEAR(preview->previewRoot->localScale().x, 1.0f + (fit - 1.0f) * dt * 5.0f, 1e-4f);
    // Each frame leaves 11/12 of the gap, so after these 120 frames less than a ten-thousandth of
    // it remains, well within the tolerance.
    Step(120);
    EXPECT_NEAR(preview->previewRoot->localScale().x, fit, 1e-3f);
    // The installed half shows, the rest waits hidden.
    int shown = 0;
    // activeSelf adds one for a shown brick and zero for a hidden one.
    for (auto* brick : preview->InstantiatedModel()->GetBuildingBricks()) shown += brick->gameObject().activeSelf();
    EXPECT_EQ(shown, 14);
}

// The turntable's rotation is compared at four moments: at rest, after taps outside the picture,
// just after the release and ten frames later. Rotations are compared by the dot product of their
// quaternions, which is 1 when they are equal.
TEST_F(CarouselTest, AFingerTurnsTheModelAndAFlickKeepsItSpinningWhilePressesElsewhereDoNot) {
    models->SetModelSelected(Goldfish);
    auto* view = Open();
    ASSERT_NE(view, nullptr);
    auto* rotation = view->ModelPreview()->previewRotation.Get();
    ASSERT_NE(rotation, nullptr);
    Engine::Transform& turntable = *rotation->_horizontalTarget;
    const glm::quat rest = turntable.localRotation();

    // A press on the step buttons leaves the model alone (the button steps, nothing turns).
    ASSERT_TRUE(TapOn("NextButton"));
    // The step back returns to the goldfish, so the comparison with the rest position is made on
    // the model the test began with.
    ASSERT_TRUE(TapOn("PreviousButton"));
    EXPECT_NEAR(glm::dot(turntable.localRotation(), rest), 1.0f, 1e-5f);

    // A drag across the picture turns it, and the flick at the end keeps it turning, slowing down.
    const glm::vec2 start = Engine::RectTransform::Of(view->previewImage->gameObject()).WorldRect().center();
    Engine::InputInjector::PressAt(start);
    Step(2);
    // The finger moves 12 units in each of eight frames, 96 in all. It is spread over frames
    // because a single jump would not look like a drag with a speed.
    for (int i = 1; i <= 8; ++i) {
        Engine::InputInjector::MoveTo(start + glm::vec2(12.0f * i, 0.0f));
        Step(1);
    }
    // The release follows the last move without a pause, so the finger still has speed and the
    // turn counts as a flick.
    Engine::InputInjector::Release();
    Step(2);
    EXPECT_FALSE(rotation->IsDragging());
    const float spin = std::abs(rotation->RotationForce().x);
    EXPECT_GT(spin, 0.0f);
    const glm::quat released = turntable.localRotation();
    // The absolute value is taken because a quaternion and its negative are the same rotation. A
    // dot product below 1 - 0.0001 means a turn of more than about 1.6 degrees.
    EXPECT_LT(std::abs(glm::dot(released, rest)), 1.0f - 1e-4f) << "the drag did not turn the model";
    Step(10);
    // Ten frames of slowing spin turn the model less than the drag did, so the margin is smaller
    // here: about 0.16 degrees is enough.
    EXPECT_LT(std::abs(glm::dot(turntable.localRotation(), released)), 1.0f - 1e-6f) << "no inertia after the flick";
    EXPECT_LT(std::abs(rotation->RotationForce().x), spin);
}

/// The carousel with the advertising stack over the in-process ad network.
class CarouselWithAdsTest : public CarouselTest {
protected:
    // The stack is registered over the base services, then started with banners off. The wait lets
    // a rewarded video load before a test opens the lobby and taps for it.
    void SetUp() override {
        CarouselTest::SetUp();
        ads.Register();
        ads.Start(R"({"bannerEnabled": false})");
        ads.WaitUntilLoaded(Meta::Advertising::AdTypeKestrum::RewardedVideo);
    }
    // The base takes the lobby down while the ad services are still registered; they are withdrawn
    // only after that.
    void TearDown() override {
        CarouselTest::TearDown();
        AdsStack::Unregister();
    }
    AdsStack ads;
};

// The player has no coins, so the button offers the video. The same button is used twice: a video
// closed early must leave the offer, the lock and the preview as they were, and a full one must
// then unlock the model.
TEST_F(CarouselWithAdsTest, AVideoWatchedToTheEndUnlocksTheModelAndOneClosedEarlyDoesNot) {
    models->SetModelSelected(Goldfish);
    auto* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->actionButton->CurrentState(), ButtonState::AdsBuy);

    ASSERT_TRUE(TapOn("ActionButton"));
    // The argument tells whether the video counts as watched to the end: false is an early close,
    // true earns the reward.
    ASSERT_TRUE(AdsStack::CloseHouseAd(false));
    Step(3);
    EXPECT_FALSE(items->HasItem(Goldfish));
    EXPECT_EQ(view->actionButton->CurrentState(), ButtonState::AdsBuy);
    EXPECT_EQ(view->ModelPreview()->CurrentState(), PreviewState::Buy);

    // The first video has been used up even though it was closed early, so another must load
    // before the next tap, within at most 600 steps.
    ASSERT_TRUE(ads.WaitUntilLoaded(Meta::Advertising::AdTypeKestrum::RewardedVideo, 600));
    ASSERT_TRUE(TapOn("ActionButton"));
    ASSERT_TRUE(AdsStack::CloseHouseAd(true));
    Step(3);
    EXPECT_TRUE(items->HasItem(Goldfish));
    EXPECT_EQ(view->actionButton->CurrentState(), ButtonState::Start);
    EXPECT_EQ(view->ModelPreview()->CurrentState(), PreviewState::Destroy);
    // The search runs from the end, so it finds the latest spending event. Reaching rend means
    // there was none, and that is asserted before the entry is read.
    const auto spend = std::find_if(analytics->events.rbegin(), analytics->events.rend(),
                                    [](const auto& e) { return e.first == "Currency_spend"; });
    ASSERT_NE(spend, analytics->events.rend());
    // The event names ads as the means of payment but still carries the coin price of 60 as its
    // amount, although no coins were spent.
    EXPECT_EQ(std::get<std::string>(spend->second.at("Type")), "ads");
    EXPECT_EQ(std::get<std::int64_t>(spend->second.at("Amount")), 60);
}

// A rebuild throws away a finished model's progress, so the early close must leave all 28 bricks
// in place. Only the full video clears progress, completion and time, and marks the model as being
// rebuilt.
TEST_F(CarouselWithAdsTest, ARebuildByVideoStartsOnlyAfterAFullVideoAndLeavesThePlayerInTheLobbyOnStart) {
    std::vector<std::int32_t> all;
    for (int i = 0; i < 28; ++i) all.push_back(i);
    models->SetModelProgress(Goldfish, all);
    models->SetModelCompleted(Goldfish, true);
    models->SetModelTime(Goldfish, 90);
    models->SetModelSelected(Goldfish);
    auto* view = Open();
    ASSERT_NE(view, nullptr);
    auto* button = view->actionButton.Get();
    // Rebuilding by video is switched on by hand after opening, and the button must swap its two
    // rebuild containers at once, without a frame in between.
    button->SetEnableRebuildByAd(true);
    ASSERT_EQ(button->CurrentState(), ButtonState::Rebuild);
    EXPECT_TRUE(button->rebuildWithAdContainer->activeSelf());
    EXPECT_FALSE(button->rebuildWithoutAdContainer->activeSelf());
    EXPECT_EQ(TextOf(button->rebuildRewardLabel), "35");

    ASSERT_TRUE(TapOn("ActionButton"));
    ASSERT_TRUE(AdsStack::CloseHouseAd(false));
    Step(3);
    EXPECT_EQ(models->GetModelProgress(Goldfish).size(), 28u);
    EXPECT_EQ(button->CurrentState(), ButtonState::Rebuild);

    ASSERT_TRUE(ads.WaitUntilLoaded(Meta::Advertising::AdTypeKestrum::RewardedVideo, 600));
    ASSERT_TRUE(TapOn("ActionButton"));
    ASSERT_TRUE(AdsStack::CloseHouseAd(true));
    Step(3);
    EXPECT_TRUE(models->GetModelProgress(Goldfish).empty());
    EXPECT_FALSE(models->IsModelCompleted(Goldfish));
    EXPECT_TRUE(models->IsModelRebuild(Goldfish));
    EXPECT_EQ(models->GetModelTime(Goldfish), 0);
    EXPECT_EQ(button->CurrentState(), ButtonState::Start);
    // The finished model breaks apart just as after a purchase, while the information block goes
    // back to progress at 0/28.
    EXPECT_EQ(view->ModelPreview()->CurrentState(), PreviewState::Destroy);
    EXPECT_EQ(TextOf(view->progressText), "0/28");
    EXPECT_TRUE(view->buildingProgressObject->activeSelf());
    EXPECT_FALSE(view->bricksCountObject->activeSelf());
    EXPECT_NE(LobbyMediator::Instance(), nullptr);  // still in the lobby: the player presses Start
}

}  // namespace
}  // namespace Kestrum::Tests
