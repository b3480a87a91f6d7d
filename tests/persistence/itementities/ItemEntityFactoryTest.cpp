/*
 * Checks how ItemEntityFactory turns an item record, an id with a list of parameters, into an
 * entity made of components. Each parameter is matched to a component that wraps it, and a visual
 * component is added for the id whatever the parameters are. Names, sprites and colours come from
 * the configuration assets passed in through an ItemEntityContext.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "persistence/itemconfigs/ItemsScriptableVisualParameters.h"
#include "persistence/itemconfigs/RarityColorsAsset.h"
#include "persistence/itementities/AmountParameterComponent.h"
#include "persistence/itementities/ItemEntityFactory.h"
#include "persistence/itementities/ProgressParameterComponent.h"
#include "persistence/itementities/RarityParameterComponent.h"
#include "persistence/itementities/VisualParameterComponent.h"
#include "persistence/items/ItemIds.h"

namespace Kestrum::Infrastructure::ItemEntities {
namespace {

using namespace Items;
using Engine::LogCapture;
using Engine::LogLevel;

TEST(ItemEntityFactory, ModelRecordGivesProgressAndVisualComponents) {
    auto progress = std::make_shared<ProgressParameter>();
    progress->Value = {1, 2, 3};
    progress->Rebuild = true;
    ItemEntityFactory factory;
    auto entity = factory.GetItemEntity({60002, {progress}});
    EXPECT_EQ(entity.Id, 60002);
    // The record itself names no type; the entity reports Currency even though it carries progress
    // and no amount.
    EXPECT_EQ(entity.Type, ItemType::Currency);
    // One component comes from the progress parameter and the other is the visual one.
    EXPECT_EQ(entity.ComponentCount(), 2u);
    auto* component = entity.GetComponent<ProgressParameterComponent>();
    ASSERT_TRUE(component);
    EXPECT_EQ(component->GetProgress(), progress->Value);
    EXPECT_TRUE(component->IsRebuild());
    EXPECT_TRUE(entity.GetComponent<VisualParameterComponent>());
    EXPECT_FALSE(entity.GetComponent<AmountParameterComponent>());
    EXPECT_EQ(entity.GetComponent<VisualParameterComponent>()->GetIcon(), "ItemsIcons/60002");

    // The refusal goes by class and not by object: this is a new component, yet the entity already
    // holds one of its kind.
    EXPECT_FALSE(entity.AddComponent(std::make_shared<ProgressParameterComponent>(progress)))
        << "one component per class";
}

TEST(ItemEntityFactory, ComponentsAnswerFromTheConfigurationAssets) {
    auto visual = ItemConfigs::ItemsScriptableVisualParameters::Load();
    auto colors = ItemConfigs::RarityColorsAsset::Load();
    ASSERT_TRUE(visual);
    ASSERT_TRUE(colors);
    // The context is given plain pointers, so the two assets keep their owners here and are
    // declared first, which makes them outlive the factory and the entities that ask them.
    ItemEntityFactory factory(ItemEntityContext::Of(visual.get(), colors.get()));
    // The second record has no parameters and an id the assets do not know; it still gives an
    // entity, so results line up with records by index.
    auto entities = factory.GetItemEntities(
        {{ItemIds::Gems, {std::make_shared<AmountParameter>(12), std::make_shared<RarityParameter>(ItemRarity::Epic)}},
         {99999, {}}});
    ASSERT_EQ(entities.size(), 2u);
    const auto& gems = entities[0];
    EXPECT_EQ(gems.GetComponent<AmountParameterComponent>()->Get(), 12);
    // The two rarities differ on purpose. This component answers Epic from the record's own
    // parameter, while the visual component below answers Rare from the asset, each with the
    // matching colour.
    EXPECT_EQ(gems.GetComponent<RarityParameterComponent>()->Get(), ItemRarity::Epic);
    EXPECT_EQ(gems.GetComponent<RarityParameterComponent>()->GetColor(), colors->GetColor(ItemRarity::Epic));
    const auto* look = gems.GetComponent<VisualParameterComponent>();
    EXPECT_EQ(look->GetNameLKey(), std::optional<std::string>("item_name_gems"));
    EXPECT_EQ(look->GetRarity(), ItemRarity::Rare);
    EXPECT_EQ(look->GetRarityName(), std::optional<std::string>("ui_rarity_rare"));
    EXPECT_EQ(look->GetSlotRaritySprite(), std::optional<std::string>("ItemsRarity/SlotRare"));
    EXPECT_EQ(look->GetRarityColor(), colors->GetColor(ItemRarity::Rare));

    LogCapture capture;
    const auto* unknown = entities[1].GetComponent<VisualParameterComponent>();
    EXPECT_FALSE(unknown->GetNameLKey());
    EXPECT_TRUE(capture.Contains("Unknown item 99999", LogLevel::Error));
    // Without a known rarity the colour falls back to white, so the caller can still draw the
    // item.
    EXPECT_EQ(unknown->GetRarityColor(), glm::vec4(1, 1, 1, 1));
}

TEST(ItemEntityFactory, ParameterWithoutComponentsIsReported) {
    // With empty arguments the factory knows no component for an amount. The parameter is skipped
    // with an error and the entity is built all the same.
    ItemEntityFactory factory({}, {});
    LogCapture capture;
    auto entity = factory.GetItemEntity({ItemIds::Coins, {std::make_shared<AmountParameter>(1)}});
    EXPECT_TRUE(capture.Contains("Can't get parameter components for:Amount", LogLevel::Error));
    EXPECT_EQ(entity.ComponentCount(), 1u) << "the visual component is always there";
}

}  // namespace
}  // namespace Kestrum::Infrastructure::ItemEntities
