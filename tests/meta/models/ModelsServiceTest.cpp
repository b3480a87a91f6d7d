// The catalogue, the selection and each model's stored building state.
#include "engine/core/Log.h"
#include "persistence/itemconfigs/ItemsScriptableVisualParameters.h"
#include "persistence/itemconfigs/RarityColorsAsset.h"
#include "persistence/itementities/VisualParameterComponent.h"
#include "persistence/items/AmountParameter.h"
#include "persistence/items/ItemParameterType.h"
#include "support/GameServicesFixture.h"

using namespace Kestrum::Meta::Models;
using namespace Kestrum::Infrastructure;
using Kestrum::Engine::LogCapture;
using Kestrum::Engine::LogLevel;

namespace {

// Feeds the models service small catalogues written as JSON and checks what it lists, what it
// selects and what it stores. A test sets the remote value first and calls MakeModels()
// afterwards; calling it again over the same storage and items plays a later start of the game.
// The selection lives under "selected_model" and the completed ids under "completed_models", while
// building time, progress and the completion flag belong to the model's item. Several checks rest
// on that split, since the list and the item can differ after a rebuild.
std::string Entry(int id, int order, const char* unlock = "BuyForCurrency") {
    return "{\"id\": " + std::to_string(id) + ", \"name\": \"M" + std::to_string(id) +
           "\", \"order\": " + std::to_string(order) + ", \"unlockType\": \"" + unlock + "\", \"bricksCount\": 10}";
}

std::string Catalogue(const std::vector<std::string>& entries, int colorStyle = 0) {
    std::string list;
    // The comma goes in front of every entry but the first, so a list of one or none is still
    // valid JSON.
    for (auto& e : entries) list += (list.empty() ? "" : ",") + e;
    return "{\"ConfigName\": \"test\", \"ColorStyle\": " + std::to_string(colorStyle) + ", \"ModelsConfigs\": [" +
           list + "]}";
}

// Keeps the list's order, so comparing the result checks the sorting as well as the content.
std::vector<int> Ids(const std::vector<ModelsService::ItemEntity>& list) {
    std::vector<int> ids;
    for (auto& e : list) ids.push_back(e.Id);
    return ids;
}

class ModelsServiceTest : public Kestrum::Tests::GameServicesFixture {};

}  // namespace

TEST_F(ModelsServiceTest, TheShippedCatalogueIsUsedWhileNoRemoteValueExists) {
    auto& service = MakeModels();
    ASSERT_FALSE(service.AllModelsItemEntitiesList().empty());
    EXPECT_EQ(service.AllModelsItemEntitiesList()[0].Id, 60002);  // the starter model comes first
    const auto* parameters = service.AllModelsItemEntitiesList()[0].GetComponent<ModelParametersComponent>();
    ASSERT_NE(parameters, nullptr);
    EXPECT_EQ(parameters->Data.bricksCount, 20);  // the little duck
    EXPECT_EQ(service.AllModelsItemEntitiesList()[0].Type, Items::ItemType::Model);
}

TEST_F(ModelsServiceTest, CatalogueIsSortedByOrderAndListsOnlyWhatThePlayerMayGet) {
    // The entries are given out of order on purpose, and the disabled model 7 has the lowest
    // order, so it would head the list if it were offered.
    remoteConfig->modelsConfig =
        Catalogue({Entry(3, 3), Entry(1, 1), Entry(2, 2), Entry(7, 0, "Disabled"), Entry(8, 5, "ChristmasEvent"),
                   Entry(9, 6, "ChristmasEvent"), Entry(4, 4, "DailyReward")});
    ASSERT_TRUE(items->TryAddItem(Items::ItemParameters(9, {std::make_shared<Items::ProgressParameter>()})));
    auto& service = MakeModels();
    // The Christmas model 8 is left out while the event is off; 9 stays because it is owned.
    EXPECT_EQ(Ids(service.AllModelsItemEntitiesList()), (std::vector<int>{1, 2, 3, 4, 9}));
    // The full catalogue hides nothing: by order 0 to 6 it runs 7, 1, 2, 3, 4, 8, 9.
    EXPECT_EQ(service.GetAllModelsId(), (std::vector<int>{7, 1, 2, 3, 4, 8, 9}));
    // This selection also drops model 4, the daily reward, but keeps the owned event model 9.
    EXPECT_EQ(Ids(service.GetModelForSelectionVariantA()), (std::vector<int>{1, 2, 3, 9}));

    service.SetModelSelected(2);
    // The place counts from 1: 7, 1 and then 2 makes model 2 the third, though it is second in the
    // offered list.
    EXPECT_EQ(service.GetNumberSelectedModel(), 3);  // place in the whole catalogue, the disabled model included
    EXPECT_EQ(service.GetSelectedModel()->Id, 2);

    christmas->enabled = true;
    // Made again after the switch, the service lists model 8 too; the disabled 7 stays out.
    auto& withEvent = MakeModels();
    EXPECT_EQ(Ids(withEvent.AllModelsItemEntitiesList()), (std::vector<int>{1, 2, 3, 4, 8, 9}));
}

TEST_F(ModelsServiceTest, CatalogueOrdersThreeOneTwoListOneTwoThree) {
    remoteConfig->modelsConfig = Catalogue({Entry(30, 3), Entry(10, 1), Entry(20, 2)});
    auto& service = MakeModels();
    EXPECT_EQ(Ids(service.AllModelsItemEntitiesList()), (std::vector<int>{10, 20, 30}));
    service.SetModelSelected(20);
    EXPECT_EQ(service.GetNumberSelectedModel(), 2);
}

TEST_F(ModelsServiceTest, AnUnreadableRemoteCatalogueFallsBackToTheShippedOne) {
    // This is valid JSON, but the id is text where a number is needed, so it fails on conversion
    // and not on parsing.
    remoteConfig->modelsConfig = R"({"ModelsConfigs": [{"id": "sixty"}]})";
    // Capturing starts before MakeModels(), because the error is logged while the service is made.
    LogCapture log;
    auto& service = MakeModels();
    EXPECT_TRUE(log.Contains("[ModelService] The models configuration from remote value models_config_v1 can't be read",
                             LogLevel::Error));
    ASSERT_FALSE(service.AllModelsItemEntitiesList().empty());
    EXPECT_EQ(service.AllModelsItemEntitiesList()[0].Id, 60002);
}

TEST_F(ModelsServiceTest, SelectionFallsBackToTheStoredIdAndThenToTheFirstModel) {
    remoteConfig->modelsConfig = Catalogue({Entry(1, 1), Entry(2, 2), Entry(3, 3)});
    auto& service = MakeModels();
    EXPECT_EQ(service.GetSelectedModel()->Id, 1);  // nothing stored
    // Falling back to the first model is not a choice by the player, so nothing is written for it.
    EXPECT_EQ(storage->GetIntOrDefault("selected_model", 0), 0);

    service.SetModelSelected(3);
    EXPECT_EQ(storage->GetIntOrDefault("selected_model", 0), 3);
    LogCapture log;
    // An unknown id changes neither the stored value nor the selection; both stay at 3.
    service.SetModelSelected(42);
    EXPECT_TRUE(log.Contains("[ModelService] Model id 42 not found", LogLevel::Error));
    EXPECT_EQ(storage->GetIntOrDefault("selected_model", 0), 3);
    EXPECT_EQ(service.GetSelectedModel()->Id, 3);
    EXPECT_EQ(service.GetSelectedModelComponent()->Data.id, 3);

    storage->SetInt("selected_model", 99);  // no longer listed
    auto& later = MakeModels();
    EXPECT_EQ(later.GetSelectedModel()->Id, 1);
    // The fallback leaves the stored 99 alone: reading the selection doesn't overwrite it.
    EXPECT_EQ(storage->GetIntOrDefault("selected_model", 0), 99);
}

TEST_F(ModelsServiceTest, WritingStateOfAModelNotOwnedMakesItOwned) {
    remoteConfig->modelsConfig = Catalogue({Entry(1, 1), Entry(2, 2)});
    auto& service = MakeModels();
    ASSERT_FALSE(items->HasItem(2));
    EXPECT_EQ(service.GetModelTime(2), 0);
    EXPECT_TRUE(service.GetModelProgress(2).empty());

    // Writing the time is enough to create the item; its progress starts empty and it isn't marked
    // as a rebuild.
    service.SetModelTime(2, 75);
    ASSERT_TRUE(items->HasItem(2));
    EXPECT_EQ(service.GetModelTime(2), 75);
    EXPECT_TRUE(service.GetModelProgress(2).empty());
    EXPECT_FALSE(service.IsModelRebuild(2));

    service.SetModelProgress(2, {0, 1, 2});
    service.SetModelRecordTime(2, 60);
    // The item storage was written: a new manager reads the same state.
    MakeItems();
    // Both managers are new here, so these values can only have come from storage. The last time,
    // 75, and the record, 60, are kept apart.
    auto& reloaded = MakeModels();
    EXPECT_EQ(reloaded.GetModelProgress(2), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(reloaded.GetModelTime(2), 75);
    EXPECT_EQ(reloaded.GetModelRecordTime(2), 60);
}

TEST_F(ModelsServiceTest, TheCompletedListKeepsEachIdOnceAndSurvivesARebuild) {
    remoteConfig->modelsConfig = Catalogue({Entry(1, 1), Entry(2, 2)});
    auto& service = MakeModels();
    service.SetModelCompleted(2, false);  // never completed: the item is written, the list is not
    EXPECT_TRUE(items->HasItem(2));
    // The default text tells a key that was never written from a stored empty list, which would
    // read "[]".
    EXPECT_EQ(storage->GetStringOrDefault("completed_models", "<none>"), "<none>");

    service.SetModelCompleted(2, true);
    service.SetModelCompleted(2, true);
    EXPECT_EQ(storage->GetStringOrDefault("completed_models", ""), "[2]");
    EXPECT_EQ(service.GetCompletedModelsCount(), 1);

    // The lobby's rebuild: completion cleared on the item, the id stays in the list.
    service.SetModelCompleted(2, false);
    service.SetModelProgress(2, {});
    service.SetModelRebuild(2);
    service.SetModelTime(2, 0);
    EXPECT_TRUE(service.IsModelRebuild(2));
    EXPECT_EQ(service.GetCompletedModelsCount(), 1);
    service.SetModelCompleted(1, true);
    // Ids are appended as models are completed, so 2 stands before 1 whatever the catalogue order.
    EXPECT_EQ(storage->GetStringOrDefault("completed_models", ""), "[2,1]");
}

TEST_F(ModelsServiceTest, RebuildOfAModelNotOwnedStartsWithTimeZero) {
    remoteConfig->modelsConfig = Catalogue({Entry(1, 1), Entry(2, 2)});
    auto& service = MakeModels();
    // Nothing was stored for model 2, so marking the rebuild has to create its item, with the time
    // at zero.
    service.SetModelRebuild(2);
    EXPECT_TRUE(service.IsModelRebuild(2));
    EXPECT_EQ(service.GetModelTime(2), 0);
}

TEST_F(ModelsServiceTest, AnUnreadableCompletedListIsRebuiltFromTheModels) {
    remoteConfig->modelsConfig = Catalogue({Entry(1, 1), Entry(2, 2)});
    auto& first = MakeModels();
    // Model 1 gets an item that isn't completed and model 2 one that is. The rebuilt count of 1
    // shows that the completion flag counts, not ownership.
    first.SetModelCompleted(1, false);
    first.SetModelCompleted(2, true);
    // The list is cut off in the middle, so not even the 2 in it can be read; the count has to
    // come from the items.
    storage->SetString("completed_models", "[2,");
    LogCapture log;
    auto& service = MakeModels();
    EXPECT_EQ(service.GetCompletedModelsCount(), 1);
    EXPECT_TRUE(log.Contains("\"completed_models\" can't be read", LogLevel::Error));
}

TEST_F(ModelsServiceTest, EntriesWithAmountsOutsideTheContentRangeAreLeftOutWithAnError) {
    auto with = [](int id, const char* member, long long value) {
        std::string entry = Entry(id, id);
        // Inserts the member before the closing brace. For "bricksCount" the entry then has the
        // key twice, and the later value is the one that counts.
        entry.insert(entry.size() - 1, std::string(", \"") + member + "\": " + std::to_string(value));
        return entry;
    };
    // The upper limit itself is allowed: 100000000 keeps model 3, while one more drops model 5.
    // Models 1, 2, 4 and 5 go, which makes the four errors counted below.
    remoteConfig->modelsConfig =
        Catalogue({with(1, "rewardForBuild", 2147483647), with(2, "price", -100), with(3, "rewardForBuild", 100000000),
                   with(4, "bricksCount", -1), with(5, "price", 100000001), Entry(6, 6)});
    LogCapture log;
    auto& service = MakeModels();
    EXPECT_EQ(Ids(service.AllModelsItemEntitiesList()), (std::vector<int>{3, 6}));
    EXPECT_TRUE(
        log.Contains("Model 1 is left out of the catalogue: \"rewardForBuild\" is 2147483647", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Model 2 is left out of the catalogue: \"price\" is -100", LogLevel::Error));
    EXPECT_EQ(log.Count("is left out of the catalogue"), 4);
}

TEST_F(ModelsServiceTest, ACompletionWhoseStateCannotBeWrittenIsNotCounted) {
    remoteConfig->modelsConfig = Catalogue({Entry(1, 1), Entry(2, 2)});
    auto& service = MakeModels();
    // Item 2 is stored as something that is not a model: it has no building state to write.
    ASSERT_TRUE(items->TryAddItem(Items::ItemParameters(2, {std::make_shared<Items::AmountParameter>(1)})));
    LogCapture capture;
    // The item can't take the completion, so the id must not reach the list either; otherwise the
    // count would include a model whose own state says it isn't completed.
    service.SetModelCompleted(2, true);
    EXPECT_TRUE(capture.Contains("Item 2 has no progress to write", LogLevel::Error));
    EXPECT_FALSE(service.IsModelCompleted(2));
    EXPECT_EQ(service.GetCompletedModelsCount(), 0);
    EXPECT_EQ(storage->GetStringOrDefault("completed_models", "<none>"), "<none>");
}

TEST_F(ModelsServiceTest, ModelEntitiesShowTheItemLooksRegisteredAfterThem) {
    // The start sequence makes the models before it registers the item looks.
    auto& service = MakeModels();
    ASSERT_FALSE(service.AllModelsItemEntitiesList().empty());
    // This pointer is kept across the registration below and the service isn't made again, so the
    // later checks look at the very same component.
    const auto* look =
        service.AllModelsItemEntitiesList().front().GetComponent<ItemEntities::VisualParameterComponent>();
    ASSERT_NE(look, nullptr);
    // With no item looks registered the name is empty instead of failing.
    EXPECT_FALSE(look->GetNameLKey());

    std::shared_ptr<ItemConfigs::IItemVisualParameters> visual(ItemConfigs::ItemsScriptableVisualParameters::Load());
    std::shared_ptr<ItemConfigs::IRarityColorsStorage> colors(ItemConfigs::RarityColorsAsset::Load());
    Services::ServicesProvider::RegisterService<ItemConfigs::IItemVisualParameters>(visual);
    Services::ServicesProvider::RegisterService<ItemConfigs::IRarityColorsStorage>(colors);
    const auto& first = service.AllModelsItemEntitiesList().front();
    // The component finds its name now because it looks the registered services up when asked; a
    // value taken at creation would still be empty.
    EXPECT_EQ(look->GetNameLKey(), "item_name_model_" + std::to_string(first.Id));
    ASSERT_TRUE(look->GetRarity());
    EXPECT_EQ(look->GetRarityColor(), colors->GetColor(*look->GetRarity()));
}

TEST_F(ModelsServiceTest, AnyCatalogueModelCanBeSelectedForBuildingEvenWhenNotOffered) {
    remoteConfig->modelsConfig =
        Catalogue({Entry(1, 1), Entry(2, 2), Entry(8, 5, "ChristmasEvent"), Entry(7, 6, "Disabled")});
    auto& service = MakeModels();
    // Models 8 and 7 are in the catalogue but not in this list, which is the case the selection
    // below has to handle.
    ASSERT_EQ(Ids(service.AllModelsItemEntitiesList()), (std::vector<int>{1, 2}));

    EXPECT_TRUE(service.SelectCatalogueModel(2));
    EXPECT_EQ(service.GetSelectedModel()->Id, 2);
    // A seasonal model out of season is selected for this run and stored as the lobby would.
    for (int id : {8, 7}) {
        EXPECT_TRUE(service.SelectCatalogueModel(id));
        EXPECT_EQ(service.GetSelectedModel()->Id, id);
        EXPECT_EQ(service.GetSelectedModelComponent()->Data.id, id);
        EXPECT_EQ(storage->GetIntOrDefault("selected_model", 0), id);
    }
    EXPECT_EQ(Ids(service.AllModelsItemEntitiesList()), (std::vector<int>{1, 2}));  // the lobby still lists only these

    LogCapture log;
    // Being outside the offered list is accepted, being outside the catalogue is not: the call
    // returns false and logs the id.
    EXPECT_FALSE(service.SelectCatalogueModel(42));
    EXPECT_TRUE(log.Contains("[ModelService] Model id 42 not found", LogLevel::Error));
    // Until here the selection was model 7, which the list doesn't contain; an ordinary selection
    // has to replace it.
    service.SetModelSelected(1);  // a later choice in the lobby wins
    EXPECT_EQ(service.GetSelectedModel()->Id, 1);
}
