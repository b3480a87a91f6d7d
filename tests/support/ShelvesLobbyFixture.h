/*
 * Cuts the shipped model list down to a test catalogue, hands it to the fake remote configuration
 * and makes the models again from it. The coin and ownership helpers work on the same `items` the
 * game uses, and OpenShelves runs the real lobby start and digs out the shelves view. Taps go
 * through the engine's input rather than calling a button's handler, so they take the route a
 * finger would.
 */
#pragma once
// The real lobby with the shelf layout over a catalogue of a chosen size (made from the shipped
// models, so every icon exists), and helpers to reach the shelves and their buttons.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "lobby/screens/LobbyScreenView.h"
#include "lobby/selection/ModelSelectionViewVariantB.h"
#include "persistence/items/AmountParameter.h"
#include "persistence/items/ItemIds.h"
#include "persistence/items/ProgressParameter.h"
#include "support/LobbySceneFixture.h"

namespace Kestrum::Tests {

class ShelvesLobbyFixture : public LobbySceneFixture {
protected:
    using View = ApplicationState::LobbyState::Selection::ModelSelectionViewVariantB;
    using State = ApplicationState::LobbyState::Selection::ModeActionButtonState;

    /// The first `count` shipped models as coin models priced 100, 200, ...; the first is free.
    void UseCatalogue(int count, const std::function<void(nlohmann::json& entry, int index)>& edit = nullptr) {
        auto shipped = Engine::Resources::LoadJson("LocalConfigs/ModelsLocalConfig");
        ASSERT_TRUE(shipped);
        nlohmann::json config = *shipped;
        auto& list = config["ModelsConfigs"];
        std::vector<nlohmann::json> kept;
        // Stops at the end of the shipped list; the size check below then fails the test if
        // `count` asked for more.
        for (int i = 0; i < count && i < static_cast<int>(list.size()); ++i) {
            nlohmann::json entry = list[static_cast<std::size_t>(i)];
            entry["order"] = i;
            entry["unlockType"] = "BuyForCurrency";
            entry["costType"] = "Coin";
            entry["price"] = i * 100;
            // Runs after the defaults are set, so a test can override any of them, including price
            // and unlock type.
            if (edit) edit(entry, i);
            kept.push_back(entry);
        }
        ASSERT_EQ(static_cast<int>(kept.size()), count);
        config["ModelsConfigs"] = kept;
        lobbyRemote->modelsConfig = config.dump();
        // SetUp already made the models without this configuration, so they have to be made again.
        MakeModels();
        ids.clear();
        // Taken from the edited entries in catalogue order: ids[2] belongs to the entry that got
        // price 200 by default.
        for (const auto& entry : kept) ids.push_back(entry["id"].get<std::int32_t>());
    }

    void GiveCoins(int amount) {
        items->TryAddItem(Infrastructure::Items::ItemParameters(
            Infrastructure::Items::ItemIds::Coins, {std::make_shared<Infrastructure::Items::AmountParameter>(amount)}));
    }
    // Answers 0 both when there is no coin item and when it carries no amount.
    int Coins() {
        Infrastructure::Items::ItemParameters item;
        if (!items->TryGetItemModel(Infrastructure::Items::ItemIds::Coins, item)) return 0;
        auto amount =
            item.Get<Infrastructure::Items::AmountParameter>(Infrastructure::Items::ItemParameterType::Amount);
        return amount ? amount->Count() : 0;
    }
    void Own(std::int32_t id, int installed = 0) {
        auto progress = std::make_shared<Infrastructure::Items::ProgressParameter>();
        // `installed` = 3 stores 1, 2, 3; the default 0 leaves the progress empty, a model owned
        // but not begun.
        for (int i = 0; i < installed; ++i) progress->Value.push_back(i + 1);
        items->TryAddItem(Infrastructure::Items::ItemParameters(id, {progress}));
    }

    /// Opens the lobby (the shipped layout) and answers its shelves view.
    View* OpenShelves() {
        // Null when the lobby doesn't become ready, when another kind of screen is current, or
        // when the layout chose a different selection view, so check the result before use.
        if (!OpenLobby()) return nullptr;
        auto* mediator = LobbyMediator::Instance();
        auto* screen = dynamic_cast<ApplicationState::LobbyState::Screens::LobbyScreenView*>(
            mediator->LobbyNavigationController()->CurrentScreen());
        return screen ? dynamic_cast<View*>(screen->modelSelectionView.Get()) : nullptr;
    }

    State CurrentState(View& view) { return view.buttonsBehaviour->CurrentState(); }

    void TapButton(Engine::Button& button) {
        Engine::InputInjector::Tap(Engine::RectTransform::Of(button.gameObject()).WorldRect().center());
        // Gives the engine frames to process the tap before the test looks at its effect.
        Step(3);
    }

    std::vector<std::int32_t> ids;
};

}  // namespace Kestrum::Tests
