// Textures: pixels bottom row first, images decoded from memory and files, broken images reported.
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture2D.h"
#include "support/EngineFixture.h"

namespace Kestrum::Tests {
namespace {

using namespace Kestrum::Engine;

// Reads until the stream buffer reports its end, with binary mode keeping the bytes unchanged. A
// file that can't be opened yields an empty vector rather than an error.
std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TextureTest, PngPixelsLandBottomRowFirst) {
    TempDirectory dir;
    // A 2 x 2 image, top row first as image files store it: red, green / blue, white.
    const std::vector<std::uint8_t> image = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    const auto path = dir.Path() / "four.png";
    ASSERT_TRUE(WritePng(path.string(), image, 2, 2));

    auto texture = Texture2D::FromFile(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->height(), 2);
    // Bytes 8 to 11 of the image, the first pixel of its second row, are blue. That row is the
    // bottom one, so they land at y = 0, while green from the top row lands at (1, 1).
    EXPECT_EQ(texture->GetPixel(0, 0), glm::vec4(0, 0, 1, 1)) << "(0, 0) is the bottom-left pixel";
    EXPECT_EQ(texture->GetPixel(1, 1), glm::vec4(0, 1, 0, 1));
    EXPECT_NEAR(texture->GetPixel(1, 0).a, 128.0f / 255.0f, 1e-6f);
    // -5 becomes 0 and 9 becomes 1, so both calls read the red top-left pixel.
    EXPECT_EQ(texture->GetPixel(-5, 9), texture->GetPixel(0, 1)) << "coordinates are clamped";

    texture->SetPixel(0, 0, {1, 1, 0, 1});
    EXPECT_EQ(texture->GetPixel(0, 0), glm::vec4(1, 1, 0, 1));
    // A 2 x 2 texture with four bytes per pixel takes 16 bytes.
    EXPECT_FALSE(texture->SetPixels(std::vector<std::uint8_t>(3))) << "a wrong size is refused";
}

TEST(TextureTest, BrokenImagesAreReportedAndLeaveTheTextureAsItWas) {
    TempDirectory dir;
    const std::vector<std::uint8_t> image = {10, 20, 30, 255};
    ASSERT_TRUE(WritePng((dir.Path() / "one.png").string(), image, 1, 1));
    auto bytes = ReadAll(dir.Path() / "one.png");

    Texture2D texture(1, 1);
    // The name is part of the log prefix counted below, which ties the messages to this texture.
    texture.SetName("Print");
    LogCapture log;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> data;
    } cases[] = {
        {"empty", {}},
        {"not an image", {'h', 'e', 'l', 'l', 'o'}},
        {"cut short", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2))},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(texture.LoadImage(c.data)) << c.what;
        EXPECT_EQ(texture.width(), 1) << c.what;
        // The pixel starts as all zeros and the source pixel has no zero channel, so data written
        // by a failed decode would show here.
        EXPECT_EQ(texture.GetPixel(0, 0), glm::vec4(0.0f)) << c.what;
    }
    EXPECT_EQ(log.Count("[Texture2D] Print"), 3);
    // Earlier failures don't block the texture: the same object accepts the uncut bytes.
    EXPECT_TRUE(texture.LoadImage(bytes));
    EXPECT_NEAR(texture.GetPixel(0, 0).g, 20.0f / 255.0f, 1e-6f);

    EXPECT_EQ(Texture2D::FromFile(dir.Path() / "missing.png"), nullptr);
    EXPECT_TRUE(log.Contains("missing.png", LogLevel::Error));
    EXPECT_EQ(Texture2D::Load("Textures/BricksPrints/NoSuchPrint"), nullptr);
    EXPECT_TRUE(log.Contains("Textures/BricksPrints/NoSuchPrint", LogLevel::Error));
}

}  // namespace
}  // namespace Kestrum::Tests
