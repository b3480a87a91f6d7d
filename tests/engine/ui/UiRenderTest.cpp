// The UI drawn offscreen: pixels land where the rect transforms say, with canvas-group alpha,
// masks and sorting order, in few draw calls.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace Kestrum::Tests {
namespace {

using namespace Kestrum::Engine;

// Each test starts its own 200 by 100 offscreen engine with one canvas. Tests place rectangles
// with Quad, then read the drawn frame through Pixel and compare it through ExpectColor.
class UiRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineOptions options;
        options.mode = RunMode::Offscreen;
        options.fps = 60;
        options.seed = TestSeed();
        options.width = 200;
        options.height = 100;
        options.dataDir = dataDir.Path();
        engine = std::make_unique<Kestrum::Engine::Engine>(options);
        ASSERT_TRUE(engine->Initialize());
        // A skip in SetUp also keeps the test body from running, so no test meets the null canvas;
        // TearDown still runs and releases the engine.
        if (!engine->graphics()) GTEST_SKIP() << "no offscreen rendering here";
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }
    void TearDown() override { engine.reset(); }

    // Both anchors sit on the parent's bottom-left corner, so the size delta is the full size and
    // the position counts from that corner. For a nested quad, `screen` is therefore relative to
    // its parent, not to the screen.
    Image* Quad(Transform& parent, Rect screen, glm::vec4 color) {
        auto* rt = RectTransform::Create("Quad", &parent);
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(screen.size());
        rt->SetAnchoredPosition(screen.position());  // from the parent's bottom-left corner
        auto* image = rt->gameObject().AddComponent<Image>();
        image->SetColor(color);
        return image;
    }
    /// The pixel at (x, y) with y = 0 at the bottom, as RGBA bytes.
    glm::ivec4 Pixel(int x, int y) {
        // Steps a frame first so that changes made since the last one are in the pixels; each call
        // therefore advances the engine.
        engine->Step();
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(engine->graphics()->ReadPixels(rgba, w, h));
        // Rows are stored top first, so y is flipped: Pixel(10, 10) reads row 89, at byte (89 *
        // 200 + 10) * 4 = 71240.
        const std::uint8_t* p =
            &rgba[(static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) *
                  4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Compares red, green and blue within 3 steps to allow for rounding; alpha is not checked.
    static void ExpectColor(glm::ivec4 actual, glm::ivec3 expected, const char* what) {
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 3) << what << " channel " << i;
    }

    TempDirectory dataDir;
    std::unique_ptr<Kestrum::Engine::Engine> engine;
    Canvas* canvas = nullptr;
    const glm::ivec3 background{237, 214, 158};  // the engine's clear colour
};

TEST_F(UiRenderTest, ImagesLandWhereTheirRectsAre) {
    Quad(canvas->transform(), Rect(0, 0, 50, 40), {1, 0, 0, 1});
    ExpectColor(Pixel(10, 10), {255, 0, 0}, "inside, near the bottom-left");
    // A width of 50 and a height of 40 cover columns 0 to 49 and rows 0 to 39, so 50 and 40 are
    // the first ones outside.
    ExpectColor(Pixel(49, 39), {255, 0, 0}, "last pixel inside");
    ExpectColor(Pixel(50, 10), background, "right of it");
    ExpectColor(Pixel(10, 40), background, "above it");
}

TEST_F(UiRenderTest, CanvasGroupAlphaBlendsAndLaterCanvasesDrawOnTop) {
    auto* panel = Quad(canvas->transform(), Rect(0, 0, 100, 100), {0, 0, 1, 1});
    // The quad's own colour is opaque, so the blending comes from the group alone.
    panel->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    ExpectColor(Pixel(20, 20), {(237 + 0) / 2, (214 + 0) / 2, (158 + 255) / 2}, "half blue over the background");

    auto* top = GameObject::Create("Top")->AddComponent<Canvas>();
    top->SetSortingOrder(5);
    Quad(top->transform(), Rect(10, 10, 20, 20), {0, 1, 0, 1});
    canvas->SetSortingOrder(10);
    // Order 10 beats 5, so half blue lies over opaque green: (0, 255, 0) and (0, 0, 255) average
    // to about (0, 127, 128).
    ExpectColor(Pixel(15, 15), {0, 127, 128}, "the half-blue canvas, now above, over the green one");
    canvas->SetSortingOrder(0);
    ExpectColor(Pixel(15, 15), {0, 255, 0}, "the green canvas above again");
}

TEST_F(UiRenderTest, RectMaskClipsItsChildren) {
    auto* mask = Quad(canvas->transform(), Rect(50, 20, 40, 40), {1, 1, 1, 1});
    mask->gameObject().AddComponent<RectMask2D>();
    // Relative to the mask at (50, 20), this covers x 20 to 120 and y 10 to 30 on screen. Only x
    // 50 to 90 and y 20 to 30 should survive the clipping.
    auto* child = Quad(mask->transform(), Rect(-30, -10, 100, 20), {1, 0, 0, 1});  // wider than the mask
    (void)child;
    ExpectColor(Pixel(60, 25), {255, 0, 0}, "inside the mask");
    ExpectColor(Pixel(30, 25), background, "cut off on the left");
    ExpectColor(Pixel(95, 25), background, "cut off on the right");
    ExpectColor(Pixel(60, 50), {255, 255, 255}, "the mask's own image");
}

TEST_F(UiRenderTest, TextDrawsAndImagesOfOneSpriteShareADrawCall) {
    auto sprite = SpriteFactory::RoundedRect(8);
    for (int i = 0; i < 10; ++i) {
        auto* image = Quad(canvas->transform(), Rect(static_cast<float>(i) * 20.0f, 60, 18, 18), {0.2f, 0.4f, 0.9f, 1});
        image->SetSprite(sprite);
        image->SetType(Image::Type::Sliced);
    }
    // Called only to draw a frame, so that the draw call count is up to date.
    Pixel(0, 0);
    EXPECT_EQ(UiSystem::Current()->drawCalls(), 1);

    auto* label = RectTransform::Create("Label", &canvas->transform());
    label->SetAnchors({0, 0}, {0, 0});
    label->SetPivot({0, 0});
    label->SetSizeDelta({200, 50});
    label->SetAnchoredPosition({0, 0});
    auto* text = label->gameObject().AddComponent<Text>();
    text->SetText("HHHH");
    text->SetFontSize(40);
    text->SetColor({0, 0, 0, 1});
    text->SetAlignment(TextAnchor::MiddleLeft);
    engine->Step();
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(engine->graphics()->ReadPixels(rgba, w, h));
    int dark = 0;
    // Looks at the bottom 50 rows only. The images start at y = 60, and their red of about 51
    // would otherwise count as dark too.
    for (int y = h - 50; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4] <
                60)
                ++dark;
    EXPECT_GT(dark, 200) << "the glyphs are drawn";
    // The text adds one call, and the ten images still share theirs.
    EXPECT_EQ(UiSystem::Current()->drawCalls(), 2);
}

}  // namespace
}  // namespace Kestrum::Tests
