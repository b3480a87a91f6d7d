// The shipped catalogue as players get it: every entry complete and consistent with its model file,
// its assets record, its icon, its item visuals and its name in every language.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "game/model/ModelTemplateLoader.h"
#include "meta/models/ModelAssetsConfig.h"
#include "meta/models/ModelConfig.h"

namespace Kestrum::Tests {
namespace {

using Engine::Resources;
using Meta::Models::AllModelsConfig;
using Meta::Models::ModelScriptableConfig;
using Meta::Models::ModelUnlockType;

TEST(ShippedCatalogue, EveryModelIsCompleteAndCountsItsBricks) {
    auto json = Resources::LoadJson("LocalConfigs/ModelsLocalConfig");
    ASSERT_TRUE(json.has_value());
    AllModelsConfig config = json->get<AllModelsConfig>();
    ASSERT_GE(config.ModelsConfigs.size(), 30u);

    auto visuals = Resources::LoadJson("ScriptableConfigs/ItemsVisualParameters");
    ASSERT_TRUE(visuals.has_value());
    std::set<std::string> nameKeys;
    for (const auto& p : (*visuals)["_parameters"])
        nameKeys.insert(p.value("NameLKey", std::string()) + "@" + std::to_string(p.value("Id", 0)));
    auto names = Resources::LoadText("Localization/Meta");
    ASSERT_TRUE(names.has_value());

    std::set<int> ids, orders;
    const Meta::Models::ModelConfig* first = nullptr;
    for (const auto& entry : config.ModelsConfigs) {
        SCOPED_TRACE(entry.name);
        EXPECT_TRUE(ids.insert(entry.id).second) << "id twice";
        EXPECT_TRUE(orders.insert(entry.order).second) << "order twice";
        if (!first || entry.order < first->order) first = &entry;
        EXPECT_FALSE(entry.name.empty());
        // Sold in the lobby, or a seasonal event's reward (6010x), or a daily marathon gift (6020x).
        if (entry.unlockType == ModelUnlockType::ChristmasEvent) {
            EXPECT_EQ(entry.id / 10, 6010) << "seasonal models keep the 6010x ids";
        } else if (entry.unlockType == ModelUnlockType::DailyReward) {
            EXPECT_EQ(entry.id / 10, 6020) << "marathon gifts keep the 6020x ids";
        } else {
            EXPECT_EQ(entry.unlockType, ModelUnlockType::BuyForCurrency);
            EXPECT_LT(entry.id, 60100);
        }
        EXPECT_GE(entry.price, 0);
        EXPECT_GT(entry.rewardForBuild, 0);
        ASSERT_FALSE(entry.bricksSpawnSequence.empty());
        for (int batch : entry.bricksSpawnSequence) EXPECT_GT(batch, 0);

        // The assets record repeats the entry and names the icon and the model file.
        auto assetsJson = Resources::LoadJson("AssetsConfig/Models/" + std::to_string(entry.id));
        ASSERT_TRUE(assetsJson.has_value());
        auto assets = assetsJson->get<ModelScriptableConfig>();
        ASSERT_TRUE(assets.modelConfig.has_value());
        EXPECT_EQ(nlohmann::json(*assets.modelConfig), nlohmann::json(entry));
        EXPECT_EQ(assets.modelAssets.id, entry.id);
        EXPECT_EQ(assets.modelAssets.modelIconSprite, "ItemsIcons/" + std::to_string(entry.id));
        EXPECT_TRUE(Resources::Find(assets.modelAssets.modelIconSprite, {".png"}).has_value());

        // The model builds as many bricks as the catalogue says, between 20 and 900.
        auto model = ApplicationState::GameState::Model::ModelTemplateLoader::LoadDescription(
            assets.modelAssets.gameModelTemplatePath);
        ASSERT_TRUE(model.has_value());
        EXPECT_EQ(entry.bricksCount, model->BuildingBrickCount());
        EXPECT_GE(entry.bricksCount, 20);
        EXPECT_LE(entry.bricksCount, 900);
        EXPECT_FALSE(model->cameras.empty());

        // Named in the interface, in every language of the table.
        const std::string key = "item_name_model_" + std::to_string(entry.id);
        EXPECT_TRUE(nameKeys.count(key + "@" + std::to_string(entry.id))) << key;
        auto row = names->find("\n" + key + ",");
        ASSERT_NE(row, std::string::npos) << key;
        std::string line = names->substr(row + 1, names->find('\n', row + 1) - row - 1);
        EXPECT_EQ(std::count(line.begin(), line.end(), ','), 7) << line;
    }
    // The tutorial's small model comes first and is free.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 60002);
    EXPECT_EQ(first->price, 0);
    EXPECT_LE(first->bricksCount, 30);
    // Several models are made of parts that slide into place.
    int withSubParts = 0;
    for (const auto& entry : config.ModelsConfigs) {
        auto model = ApplicationState::GameState::Model::ModelTemplateLoader::LoadDescription("Models/" +
                                                                                              std::to_string(entry.id));
        if (!model) continue;
        bool sub = false;
        for (const auto& part : model->stages)
            for (const auto& child : part.stages)
                sub = sub || child.kind == ApplicationState::GameState::Model::StageKind::Part;
        withSubParts += sub ? 1 : 0;
    }
    EXPECT_GE(withSubParts, 6);
    // Big builds for players who stay, and both sets the seasonal event and the marathon give away.
    EXPECT_GE(std::count_if(config.ModelsConfigs.begin(), config.ModelsConfigs.end(),
                            [](const auto& e) { return e.bricksCount > 400; }),
              4);
    for (ModelUnlockType kind : {ModelUnlockType::ChristmasEvent, ModelUnlockType::DailyReward})
        EXPECT_GE(std::count_if(config.ModelsConfigs.begin(), config.ModelsConfigs.end(),
                                [&](const auto& e) { return e.unlockType == kind; }),
                  3);
}

}  // namespace
}  // namespace Kestrum::Tests
