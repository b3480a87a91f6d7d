// The two shipped colour libraries: enough named colours, the same names in both, and the cartoon
// palette brighter than the standard one.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "game/bricks/BricksColorsLibrary.h"

namespace Kestrum::Tests {
namespace {

using ApplicationState::GameState::Bricks::BricksColorsLibrary;

// Loads both libraries and walks them in step, pairing entries by index, so their order must match
// as well as their names and ids. Value is the largest of red, green and blue, and Saturation is
// the spread between largest and smallest relative to it: (0.8, 0.3, 0.3) gives 0.8 and 0.625, and
// black gives 0 instead of dividing by zero. Pairs are checked singly, then by their summed
// brightness.
float Value(const glm::vec4& c) { return std::max({c.r, c.g, c.b}); }
float Saturation(const glm::vec4& c) {
    float v = Value(c);
    return v <= 0.0f ? 0.0f : (v - std::min({c.r, c.g, c.b})) / v;
}

TEST(ColorLibraries, BothNameTheSameThirtyOrMoreColoursAndTheCartoonOnesAreBrighter) {
    const auto standard = BricksColorsLibrary::Load(BricksColorsLibrary::StandardLibraryPath);
    const auto cartoon = BricksColorsLibrary::Load(BricksColorsLibrary::CartoonLibraryPath);
    ASSERT_GE(standard.Colors.size(), 30u);
    // Equal sizes are asserted first because the loop uses one index for both lists.
    ASSERT_EQ(cartoon.Colors.size(), standard.Colors.size());
    std::set<std::string> names;
    float standardValue = 0.0f, cartoonValue = 0.0f;
    for (std::size_t i = 0; i < standard.Colors.size(); ++i) {
        const auto& s = standard.Colors[i];
        const auto& c = cartoon.Colors[i];
        SCOPED_TRACE(s.Name);
        EXPECT_TRUE(names.insert(s.Name).second) << "named twice";
        EXPECT_EQ(c.Name, s.Name);
        EXPECT_EQ(c.Id, s.Id);
        for (int k = 0; k < 4; ++k) {
            EXPECT_GE(s.Color[k], 0.0f);
            EXPECT_LE(s.Color[k], 1.0f);
            EXPECT_GE(c.Color[k], 0.0f);
            EXPECT_LE(c.Color[k], 1.0f);
        }
        EXPECT_FLOAT_EQ(s.Color.a, 1.0f);  // see-through comes from the Trans material, not the colour
        // Equal brightness passes, as a colour already at 1 cannot go higher.
        EXPECT_GE(Value(c.Color) + 1e-3f, Value(s.Color));
        if (Saturation(s.Color) > 0.15f) {  // greys stay grey
            EXPECT_GE(Saturation(c.Color) + 0.02f, Saturation(s.Color));
        }
        standardValue += Value(s.Color);
        cartoonValue += Value(c.Color);
    }
    // Both sums cover equally many colours, so this compares the averages and asks for over 5
    // percent more.
    EXPECT_GT(cartoonValue, standardValue * 1.05f);
    for (const char* name : {"White", "Black", "Red", "Blue", "Yellow", "Green", "Silver", "Gold", "Clear"})
        EXPECT_TRUE(names.count(name)) << name;
}

}  // namespace
}  // namespace Kestrum::Tests
