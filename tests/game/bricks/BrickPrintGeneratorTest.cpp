// Print textures: their size, the transparent border bare brick faces sample, visible ink, and the
// committed PNGs the materials pool loads.
#include <filesystem>

#include <gtest/gtest.h>

#include "game/bricks/prints/BrickPrintGenerator.h"

namespace Kestrum::Tests {
namespace {

using Kestrum::ApplicationState::GameState::Bricks::BrickPrintGenerator;
using Kestrum::ApplicationState::GameState::Bricks::BrickPrintImage;

// Generates an image for each listed print name and inspects its alpha bytes, then looks in the
// source tree for a PNG of the same name. Alpha finds a pixel by row, with four bytes a pixel and
// alpha last, so pixel (2, 1) of a 128 wide image is byte 523. It checks no range, so callers must
// stay within width and height.
std::uint8_t Alpha(const BrickPrintImage& image, int x, int y) {
    return image.rgba[static_cast<std::size_t>((y * image.width + x) * 4 + 3)];
}

TEST(BrickPrintGenerator, EveryPrintIsInkOnATransparentBorder) {
    ASSERT_GE(BrickPrintGenerator::Names().size(), 5u);
    for (const auto& name : BrickPrintGenerator::Names()) {
        SCOPED_TRACE(name);
        auto image = BrickPrintGenerator::Generate(name);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->width, 128);
        ASSERT_EQ(image->height, 128);
        ASSERT_EQ(image->rgba.size(), 128u * 128u * 4u);
        int border = 0, inked = 0;
        for (int y = 0; y < image->height; ++y)
            for (int x = 0; x < image->width; ++x) {
                // The far sides use >= because the last column is width - 1, so all four borders
                // are equally deep.
                bool edge = x < BrickPrintGenerator::ClearBorder || y < BrickPrintGenerator::ClearBorder ||
                            x >= image->width - BrickPrintGenerator::ClearBorder ||
                            y >= image->height - BrickPrintGenerator::ClearBorder;
                if (edge && Alpha(*image, x, y) != 0) ++border;
                // Ink counts only above 128, so faint pixels do not help a print pass, while the
                // border check objects to any alpha above zero.
                if (Alpha(*image, x, y) > 128) ++inked;
            }
        EXPECT_EQ(border, 0);
        // Enough ink to read on a brick, and not a plain square.
        EXPECT_GT(inked, 128 * 128 / 50);
        // Integer division makes the limits 327 and 15564 of the 16384 pixels, both exclusive.
        EXPECT_LT(inked, 128 * 128 * 95 / 100);
    }
}

TEST(BrickPrintGenerator, NumbersDifferAndUnknownNamesGiveNothing) {
    auto one = BrickPrintGenerator::Generate("Number1");
    auto two = BrickPrintGenerator::Generate("Number2");
    auto three = BrickPrintGenerator::Generate("Number3");
    ASSERT_TRUE(one && two && three);
    // Inequality does not carry over from two pairs to the third, so all three are compared.
    EXPECT_NE(one->rgba, two->rgba);
    EXPECT_NE(two->rgba, three->rgba);
    EXPECT_NE(one->rgba, three->rgba);
    EXPECT_FALSE(BrickPrintGenerator::Generate("Number4"));
    EXPECT_FALSE(BrickPrintGenerator::Generate("face"));  // names are exact
    EXPECT_FALSE(BrickPrintGenerator::Generate(""));
}

TEST(BrickPrintGenerator, EveryPrintIsCommittedWhereThePoolLoadsIt) {
    for (const auto& name : BrickPrintGenerator::Names()) {
        auto path = std::filesystem::path(KESTRUM_SOURCE_DIR) / "content/Textures/BricksPrints" / (name + ".png");
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path << ": run kestrum-print-gen and commit its output";
    }
}

}  // namespace
}  // namespace Kestrum::Tests
