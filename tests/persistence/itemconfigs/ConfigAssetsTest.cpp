/*
 * Loads the shipped configuration assets by resource path and checks what their lookups answer for
 * doubled, absent or unknown entries and for assets that cannot be loaded. The fallback tests
 * build small assets in memory, so their results do not depend on the shipped content, and they
 * read the reported errors through a LogCapture that is created first.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "persistence/itemconfigs/CostTypeMappingScriptable.h"
#include "persistence/itemconfigs/ItemsScriptableVisualParameters.h"
#include "persistence/itemconfigs/RarityColorsAsset.h"
#include "persistence/items/ItemIds.h"

namespace Kestrum::Infrastructure::ItemConfigs {
namespace {

using Engine::LogCapture;
using Engine::LogLevel;
using Items::CostType;
using Items::ItemRarity;

TEST(ConfigAssets, ShippedAssetsLoadFromTheirResourcePaths) {
    auto mapping = CostTypeMappingScriptable::Load("ScriptableConfigs/CostTypeMapping");
    ASSERT_TRUE(mapping);
    ASSERT_TRUE(mapping->GetCostTypeParameters(CostType::Coin));
    EXPECT_EQ(mapping->GetCostTypeParameters(CostType::Coin)->itemId, Items::ItemIds::Coins);
    EXPECT_EQ(mapping->GetCostTypeParameters(CostType::Gem)->itemId, Items::ItemIds::Gems);

    auto colors = RarityColorsAsset::Load("ScriptableConfigs/RarityColors");
    ASSERT_TRUE(colors);
    // White is the answer for a rarity without an entry, so any other colour proves that each
    // value from 0 to 4 has one.
    for (int rarity = 0; rarity <= 4; ++rarity)
        EXPECT_NE(colors->GetColor(static_cast<ItemRarity>(rarity)), glm::vec4(1, 1, 1, 1)) << rarity;

    auto visual = ItemsScriptableVisualParameters::Load();
    ASSERT_TRUE(visual);
    EXPECT_TRUE(visual->GetVisualParameters(Items::ItemIds::FirstModel));
    EXPECT_EQ(visual->LockSlotSprite(), "ItemsRarity/SlotLocked");
}

TEST(ConfigAssets, LookupsFallBackAsDocumented) {
    LogCapture capture;
    // The first of two entries for the same cost type wins: Coin keeps 10001, and the 5 is dropped
    // with an error.
    CostTypeMappingScriptable mapping({{CostType::Coin, 10001}, {CostType::Coin, 5}});
    EXPECT_EQ(mapping.GetCostTypeParameters(CostType::Coin)->itemId, 10001);
    EXPECT_TRUE(capture.Contains("Coin is mapped twice", LogLevel::Error));
    EXPECT_FALSE(mapping.GetCostTypeParameters(CostType::Gem));
    EXPECT_TRUE(capture.Contains("Unknown item Gem", LogLevel::Error));

    RarityColorsAsset colors({{ItemRarity::Epic, {0.5f, 0, 1, 1}}});
    EXPECT_EQ(colors.GetColor(ItemRarity::Epic), glm::vec4(0.5f, 0, 1, 1));
    EXPECT_EQ(colors.GetColor(ItemRarity::Rare), glm::vec4(1, 1, 1, 1));

    ItemsScriptableVisualParameters visual;
    visual.usualRaritySprite = "usual";
    visual.epicRaritySprite = "epic";
    EXPECT_EQ(visual.GetRaritySprite(ItemRarity::Epic), "epic");
    // A value outside the known rarities gets the usual sprite, not an empty name.
    EXPECT_EQ(visual.GetRaritySprite(static_cast<ItemRarity>(77)), "usual");
}

TEST(ConfigAssets, MissingOrBrokenAssetsAreReportedNotFatal) {
    LogCapture capture;
    // A failed load returns an empty result and logs the path, so the caller has to test the
    // result before using it.
    EXPECT_FALSE(RarityColorsAsset::Load("ScriptableConfigs/NoSuchAsset"));
    EXPECT_TRUE(capture.Contains("ScriptableConfigs/NoSuchAsset is missing", LogLevel::Error));
    EXPECT_FALSE(RarityColorsAsset::Load("../../etc/passwd")) << "resource paths stay inside the content folder";
}

}  // namespace
}  // namespace Kestrum::Infrastructure::ItemConfigs
