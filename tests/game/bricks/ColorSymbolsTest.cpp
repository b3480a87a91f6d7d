// Colour names and colour symbols: every colour of both libraries has a family (its symbol) and a
// name in every language; the symbols are distinct cells of one atlas; only the marked materials
// (loose bricks, ghosts, pictures) show them, and only while the setting is on.
#include <cmath>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "application/localization/LocalizationConfig.h"
#include "application/localization/LocalizationTables.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "game/bricks/BricksColorsLibrary.h"
#include "game/bricks/BricksMaterialsPool.h"
#include "game/bricks/ColorSymbolAtlas.h"

namespace Kestrum::Tests {
namespace {

using namespace ApplicationState::GameState::Bricks;
using Infrastructure::Localization::LocalizationConfig;
using Infrastructure::Localization::LocalizationCsvReader;
using Infrastructure::Localization::LocalizationTables;

// Follows a colour from its library entry to what the player sees: its name key must resolve in
// the localization tables, its family must own a distinct cell of the drawn atlas, and the
// materials pool must point marked materials at that cell. The atlas checks work on raw pixels,
// the material checks on shader properties: _MarkTex and _MarkRect pick the symbol, _MarkStrength
// shows or hides it. The materials pool is one shared instance, so MarkedMaterialsTest empties it
// before and after its test.
TEST(ColorNames, EveryColourOfBothLibrariesHasAFamilyAndANameInEveryLanguage) {
    // Each CSV is read into the same tables object, so a colour name may sit in whichever file
    // suits it.
    LocalizationTables tables;
    for (const std::string& table : Engine::Resources::List("Localization", ".csv")) {
        auto text = Engine::Resources::LoadText(table);
        ASSERT_TRUE(text) << table;
        EXPECT_TRUE(LocalizationCsvReader::Read(*text, tables).ok) << table;
    }
    const auto config = LocalizationConfig::Load();
    ASSERT_TRUE(config);
    const auto languages = config->SupportedLanguages();
    // Pinning the count also keeps the inner language loop from passing on an empty list.
    // Supporting another language means raising this number.
    ASSERT_EQ(languages.size(), 7u);

    for (const char* path : {BricksColorsLibrary::StandardLibraryPath, BricksColorsLibrary::CartoonLibraryPath}) {
        // Opened before Load and afresh for each library, so it catches what loading logs and one
        // library's messages don't count against the other.
        Engine::LogCapture log;
        const auto library = BricksColorsLibrary::Load(path);
        EXPECT_FALSE(log.Contains("Family")) << path;
        ASSERT_FALSE(library.Colors.empty()) << path;
        for (const ColorEntry& entry : library.Colors) {
            SCOPED_TRACE(std::string(path) + ": " + entry.Name);
            EXPECT_TRUE(entry.Family.has_value());
            const std::string key = BricksColorsLibrary::NameKey(entry.Name);
            for (const auto& language : languages) {
                auto table = tables.find(language.Language);
                ASSERT_NE(table, tables.end()) << language.Language;
                auto text = table->second.find(key);
                ASSERT_NE(text, table->second.end()) << key << " has no " << language.Language << " text";
                EXPECT_FALSE(text->second.empty()) << key << " in " << language.Language;
            }
        }
    }
}

TEST(ColorNames, KeysFollowTheLibraryNames) {
    // Each capital starts a new lower-case word joined by an underscore: DarkRed becomes dark_red,
    // then color_dark_red. An empty name leaves the bare prefix.
    const std::pair<const char*, const char*> cases[] = {{"Red", "color_red"},
                                                         {"DarkRed", "color_dark_red"},
                                                         {"LightGray", "color_light_gray"},
                                                         {"ReddishBrown", "color_reddish_brown"},
                                                         {"", "color_"}};
    for (const auto& [name, key] : cases) EXPECT_EQ(BricksColorsLibrary::NameKey(name), key) << name;
}

TEST(ColorSymbolAtlas, EachFamilyHasItsOwnInkedCellThatKeepsClearOfItsBorder) {
    const auto pixels = ColorSymbolAtlas::Draw();
    // Four bytes per pixel. This has to hold before the alpha lambda below, which indexes the
    // buffer without a bounds check.
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(ColorSymbolAtlas::Size) * ColorSymbolAtlas::Size * 4);
    EXPECT_EQ(pixels, ColorSymbolAtlas::Draw()) << "drawn differently twice";
    constexpr int Cell = ColorSymbolAtlas::CellSize;
    // CellRect gives shares of the atlas, so they are scaled to pixels first. Rounding matters: a
    // product of 63.999 cut down to 63 would read the neighbouring cell. Pixels lie row by row,
    // and + 3 picks the alpha byte.
    auto alpha = [&](const glm::vec4& rect, int x, int y) {
        const int px = static_cast<int>(std::lround(rect.x * ColorSymbolAtlas::Size)) + x;
        const int py = static_cast<int>(std::lround(rect.y * ColorSymbolAtlas::Size)) + y;
        return pixels[(static_cast<std::size_t>(py) * ColorSymbolAtlas::Size + static_cast<std::size_t>(px)) * 4 + 3];
    };
    // Cells are compared by alpha alone, so two symbols that differ just in colour would count as
    // the same.
    std::set<std::vector<std::uint8_t>> seen;
    std::set<std::pair<float, float>> cells;
    for (ColorFamily family : AllColorFamilies) {
        SCOPED_TRACE(ToString(family));
        const glm::vec4 rect = ColorSymbolAtlas::CellRect(family);
        EXPECT_TRUE(cells.insert({rect.x, rect.y}).second) << "shares a cell";
        std::vector<std::uint8_t> cell;
        int inked = 0, border = 0;
        for (int y = 0; y < Cell; ++y)
            for (int x = 0; x < Cell; ++x) {
                const std::uint8_t a = alpha(rect, x, y);
                cell.push_back(a);
                // Ink must be more than half opaque, while the border check below rejects even the
                // faintest pixel. With a 64-pixel cell, for example, the margin would be columns
                // and rows 0 to 7 and 56 to 63.
                if (a > 128) ++inked;
                // Filtering and the stud's bevel need a clear margin of an eighth of the cell.
                if (a > 0 && (x < Cell / 8 || y < Cell / 8 || x >= Cell - Cell / 8 || y >= Cell - Cell / 8)) ++border;
            }
        EXPECT_GT(inked, Cell * Cell / 12) << "too little ink to see on a stud";
        EXPECT_EQ(border, 0);
        EXPECT_TRUE(seen.insert(cell).second) << "looks like another family's symbol";
    }
}

class MarkedMaterialsTest : public ::testing::Test {
protected:
    // The colour library is reset as well, so these tests don't depend on which library an earlier
    // test left loaded.
    void SetUp() override {
        BricksColorsLibrary::ResetForTests();
        BricksMaterialsPool::Instance().ClearForTests();
    }
    void TearDown() override { BricksMaterialsPool::Instance().ClearForTests(); }
    static float Strength(const Engine::Material& m) { return m.GetFloat("_MarkStrength"); }
};

TEST_F(MarkedMaterialsTest, OnlyMarkedMaterialsShowTheSymbolAndAllFollowTheSetting) {
    auto& pool = BricksMaterialsPool::Instance();
    auto plain = pool.Get(BrickMaterialType::Solid, "Red", "");
    auto marked = pool.GetMarked(BrickMaterialType::Solid, "Red", "");
    ASSERT_TRUE(plain && marked);
    // Plain and marked must be separate objects even for the same type, colour and print, or
    // switching the symbols on would mark the bricks in the model too.
    EXPECT_NE(plain, marked);
    EXPECT_EQ(pool.GetMarked(BrickMaterialType::Solid, "Red", ""), marked) << "shared like the plain ones";
    EXPECT_EQ(marked->color(), plain->color());
    EXPECT_EQ(marked->GetTexture("_MarkTex"), std::static_pointer_cast<Engine::Texture>(ColorSymbolAtlas::Texture()));
    EXPECT_EQ(marked->GetVector("_MarkRect"), ColorSymbolAtlas::CellRect(ColorFamily::Red));
    EXPECT_EQ(pool.GetMarked(BrickMaterialType::Solid, "Green", "")->GetVector("_MarkRect"),
              ColorSymbolAtlas::CellRect(ColorFamily::Green));

    // A ghost's own copy, made later, follows the switch too.
    auto ghost = std::make_shared<Engine::Material>();
    // The pool did not make this material, yet SetSymbolsShown has to reach it later. DarkBlue
    // gets the Blue cell because the symbol follows the family, not the exact name.
    pool.MarkWithSymbol(ghost, "DarkBlue");
    EXPECT_EQ(ghost->GetVector("_MarkRect"), ColorSymbolAtlas::CellRect(ColorFamily::Blue));

    EXPECT_EQ(Strength(*marked), 0.0f) << "symbols are off until the player turns them on";
    pool.SetSymbolsShown(true);
    EXPECT_EQ(Strength(*marked), 1.0f);
    EXPECT_EQ(Strength(*ghost), 1.0f);
    EXPECT_EQ(Strength(*plain), 0.0f) << "bricks in the model never show symbols";
    EXPECT_EQ(Strength(*pool.GetMarked(BrickMaterialType::Trans, "Blue", "")), 1.0f) << "made while on";
    pool.SetSymbolsShown(false);
    EXPECT_EQ(Strength(*marked), 0.0f);
    EXPECT_EQ(Strength(*ghost), 0.0f);

    // A colour the library lacks gets no symbol at all.
    Engine::LogCapture log;
    // The lookup logs the missing colour, so the capture has to be open by now. The material still
    // comes back usable, and turning the setting on leaves its strength at 0.
    auto unknown = pool.GetMarked(BrickMaterialType::Solid, "Chartreuse", "");
    pool.SetSymbolsShown(true);
    EXPECT_EQ(Strength(*unknown), 0.0f);
    EXPECT_TRUE(log.Contains("There is no color in library: Chartreuse"));
}

}  // namespace
}  // namespace Kestrum::Tests
