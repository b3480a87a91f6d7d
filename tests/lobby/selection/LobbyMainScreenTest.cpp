// The lobby's main screen shows the selected model and starts it. Reached as a returning player
// reaches it: the start sequence on a save whose first model is done opens the lobby (the shelf
// layout it ships with), and a tap on the button loads the game scene. The carousel layout's
// interim screen is checked on its own.
#include <gtest/gtest.h>

#include "app/scenes/GameScenes.h"
#include "application/localization/LocalizeText.h"
#include "application/scenes/LoadingScreenView.h"
#include "application/scenes/SceneTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/header/LobbyHeaderView.h"
#include "lobby/screens/LobbyScreenView.h"
#include "lobby/selection/ModelSelectionViewVariantA.h"
#include "lobby/selection/ModelSelectionViewVariantB.h"
#include "persistence/items/AmountParameter.h"
#include "persistence/items/IItemsManager.h"
#include "persistence/items/ItemIds.h"
#include "persistence/storage/DataStorageService.h"
#include "support/LobbySceneFixture.h"

namespace Kestrum::Tests {
namespace {

using namespace ApplicationState::LobbyState;
using Infrastructure::Scenes::IScenesManager;
using Infrastructure::Scenes::Scene;
using Infrastructure::Services::ServicesProvider;

// Follows the chain from mediator to navigation controller to current screen to its selection
// view. A missing link gives null, and so does a view of another layout, because the cast to View
// fails; a test's null check therefore also proves which layout was opened.
template <class View>
View* MainScreenSelection() {
    auto* mediator = Mediator::LobbyMediator::Instance();
    if (!mediator || !mediator->LobbyNavigationController()) return nullptr;
    auto* screen = dynamic_cast<Screens::LobbyScreenView*>(mediator->LobbyNavigationController()->CurrentScreen());
    return screen ? dynamic_cast<View*>(screen->modelSelectionView.Get()) : nullptr;
}

class ReturningPlayerTest : public EngineFixture {
protected:
    void SetUp() override {
        // Services are held statically, so leftovers from an earlier test are dropped first; doing
        // it after the base set-up would also drop whatever the base had registered.
        ServicesProvider::ClearForTests();
        EngineFixture::SetUp();
        {
            // A save whose first model is built: the start goes to the lobby.
            Infrastructure::Storage::DataStorageService save;
            // Has to be stored before LoadScene below, since the start sequence chooses between
            // the first model and the lobby from the save.
            save.SetInt("tutorial_completed", 1);
        }
        RegisterGameScenes(*engine);
        world().LoadScene(FirstSceneName());
    }
    // The engine goes first, so scene objects that are being destroyed can still reach the
    // tutorial service and the registered services.
    void TearDown() override {
        EngineFixture::TearDown();
        Features::Tutorial::TutorialService::SetInstance(nullptr);
        ServicesProvider::ClearForTests();
    }
    // Null until the start sequence has registered the manager, which lets StepUntil poll from its
    // first step without asking for a service that is not there yet.
    IScenesManager* Scenes() {
        return ServicesProvider::HasService<IScenesManager>() ? ServicesProvider::GetService<IScenesManager>()
                                                              : nullptr;
    }
    bool LoadingScreenShown() {
        auto* loading = world().FindObjectOfType<Infrastructure::Scenes::LoadingScreenView>();
        return loading && loading->isVisible();
    }
};

TEST_F(ReturningPlayerTest, TheStartOpensTheLobbyWithTheSelectedModelAndItsButtonStartsTheGame) {
    // The current scene can already be the lobby while the loading screen still covers it, so both
    // conditions are awaited before anything is read or tapped.
    ASSERT_TRUE(
        StepUntil([&] { return Scenes() && Scenes()->CurrentScene() == Scene::Lobby && !LoadingScreenShown(); }, 900));
    auto* selection = MainScreenSelection<Selection::ModelSelectionViewVariantB>();
    ASSERT_NE(selection, nullptr);
    auto* slot = selection->Controller()->FindSlot(60002);
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->IsSelected());
    // Guards the dereferences below; the width check then shows that the sprite has a real texture
    // behind it.
    ASSERT_TRUE(slot->modelImage && slot->modelImage->sprite());
    EXPECT_GT(slot->modelImage->sprite()->texture()->width(), 0);
    EXPECT_EQ(selection->buttonsBehaviour->CurrentState(), Selection::ModeActionButtonState::Play);

    // The header shows what the player holds, and follows a change.
    auto* header = world().FindObjectOfType<Header::LobbyHeaderView>();
    ASSERT_TRUE(header && header->coins && header->gems && header->coins->_text);
    auto* items = ServicesProvider::GetService<Infrastructure::Items::IItemsManager>();
    ASSERT_NE(items, nullptr);
    // Gives 0 both for an item the player does not hold and for one without an amount, so the
    // header is expected to show "0" in either case, not an empty label.
    auto held = [&](std::int32_t id) {
        Infrastructure::Items::ItemParameters item;
        if (!items->TryGetItemModel(id, item)) return 0;
        auto amount =
            item.Get<Infrastructure::Items::AmountParameter>(Infrastructure::Items::ItemParameterType::Amount);
        return amount ? amount->Count() : 0;
    };
    using Infrastructure::Items::ItemIds;
    // Read before the grant, so the test depends on the difference and not on the starting
    // balance: with 10 coins the label must go from 10 to 35.
    const int coins = held(ItemIds::Coins);
    EXPECT_EQ(header->coins->_text->text(), std::to_string(coins));
    EXPECT_EQ(header->gems->_text->text(), std::to_string(held(ItemIds::Gems)));
    // The coins go straight to the items manager and the header is not told by the test, so the
    // new text can only come from the header following the items.
    ASSERT_TRUE(items->TryAddItem(Infrastructure::Items::ItemParameters(
        ItemIds::Coins, {std::make_shared<Infrastructure::Items::AmountParameter>(25)})));
    Step();
    EXPECT_EQ(header->coins->_text->text(), std::to_string(coins + 25));

    ASSERT_TRUE(selection->PlayButton());
    // Sends the press through the input system at the middle of the button's rectangle, so hit
    // testing and the button's own click handling are exercised too.
    Engine::InputInjector::Tap(Engine::RectTransform::Of(selection->PlayButton()->gameObject()).WorldRect().center());
    ASSERT_TRUE(StepUntil([&] { return Scenes()->CurrentScene() == Scene::Game; }, 600));
    EXPECT_TRUE(Features::Tutorial::TutorialService::Instance()->IsLobbyTutorialComplete());
    // A second storage object reads the key, so the check covers what was stored and not just the
    // tutorial service's state; the default of 0 makes a missing key fail.
    Infrastructure::Storage::DataStorageService reread;
    EXPECT_EQ(reread.GetIntOrDefault("tutorial_completed_2", 0), 1);
}

class MainScreenTest : public LobbySceneFixture {
protected:
    void SetUp() override {
        LobbySceneFixture::SetUp();
        // Selects the carousel layout, which the test below expects as ModelSelectionViewVariantA.
        // It is in place before the test calls OpenLobby.
        lobbyRemote->lobbyConfig = R"({"ConfigName":"carousel","LobbyVariantType":0})";
    }
};

TEST_F(MainScreenTest, TheButtonOffersStartContinueOrBuildAgainByTheModelsProgress) {
    using State = Selection::LobbyModelActionButtonView::State;
    struct Case {
        int installed;
        State state;
        const char* key;
    };
    const int bricks = models->GetSelectedModelComponent()->Data.bricksCount;
    // With a single brick, the Continue case (1 installed) and the Rebuild case (all installed)
    // would be the same progress, and one of them would have to fail.
    ASSERT_GT(bricks, 1);
    for (const Case& c : {Case{0, State::Start, "ui_start"}, Case{1, State::Continue, "ui_continue"},
                          Case{bricks, State::Rebuild, "ui_rebuild"}}) {
        SCOPED_TRACE(c.key);
        std::vector<std::int32_t> progress;
        // Progress is a list of numbers counted from 1, not a total: three installed bricks give
        // 1, 2, 3, and none gives an empty list.
        for (int i = 0; i < c.installed; ++i) progress.push_back(i + 1);
        models->SetModelProgress(60002, progress);
        // The lobby is opened again for each case, after the progress is set, so the button's
        // state is worked out from the new progress; the view is looked up anew for the same
        // reason.
        ASSERT_NE(OpenLobby(), nullptr);
        auto* selection = MainScreenSelection<Selection::ModelSelectionViewVariantA>();
        ASSERT_NE(selection, nullptr);
        ASSERT_EQ(selection->actionButton->CurrentState(), c.state);
        for (const auto& entry : selection->actionButton->states) {
            if (entry.state != c.state) continue;
            EXPECT_TRUE(entry.object->activeSelf());
            // The key is compared instead of the visible text, which keeps the result independent
            // of the language in use.
            auto* label = entry.label->GetComponent<Infrastructure::Localization::LocalizeText>();
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->_localizationKey, c.key);
        }
        // Only the start and continue states play the model; a rebuild waits for Start.
        EXPECT_EQ(selection->PlayButton() != nullptr, c.state != State::Rebuild);
    }
}

}  // namespace
}  // namespace Kestrum::Tests
