// Anchors, pivots and the canvas scaler follow the classic component-engine arithmetic.
#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"
#include "support/UiFixture.h"

namespace Kestrum::Tests {
namespace {

using namespace Kestrum::Engine;

// Allows a thousandth of a unit per axis, since positions pass through several float steps. `what`
// names the case in the failure message.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// Adds nothing to the fixture; it only gives these tests a name of their own.
class RectTransformLayoutTest : public UiFixture {};

TEST_F(RectTransformLayoutTest, RootCanvasCoversTheScreenInPixels) {
    // Corner 0 is the bottom left and corner 2 the one diagonally opposite, so these two are
    // enough to pin down the whole rect.
    auto corners = canvasRect().GetWorldCorners();
    ExpectNear(glm::vec2(corners[0]), {0, 0}, "bottom-left");
    ExpectNear(glm::vec2(corners[2]), {540, 960}, "top-right");
}

TEST_F(RectTransformLayoutTest, AnchorsPivotAndSizeGiveTheClassicRectangles) {
    // Parent: 400 × 200 centred on the screen, pivot in its middle.
    auto* parent = Make("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    // The inputs come first, then three views of the same rect that must agree: its own size, its
    // pivot in the parent's space and its corner on the screen.
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        glm::vec2 size;        // rect size
        glm::vec2 localPivot;  // pivot position in the parent's space (the Transform's local position)
        glm::vec2 worldMin;    // bottom-left corner on the screen
    };
    // The parent covers (70..470, 380..580). Size is the span between the anchors plus sizeDelta:
    // 400 - 20 = 380 and 200 - 40 = 160 when stretched. The pivot sits at the anchor point plus
    // anchoredPosition: top right gives (200 - 5, 100 - 5) = (195, 95) from the parent's centre,
    // or (465, 575) on the screen, and taking off 60 × 30 leaves (405, 545). Between spread
    // anchors the pivot picks the anchor point, so pivot (0.5, 0) starts from the bottom edge, at
    // y -100.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {100, 50}, {0, 0}, {220, 455}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {100, 50}, {-190, -80}, {80, 400}},
        {"top-right, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {60, 30}, {60, 30}, {195, 95}, {405, 545}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {380, 160}, {0, 0}, {80, 400}},
        {"stretched, pivot bottom, shifted",
         {0, 0},
         {1, 1},
         {0.5f, 0},
         {10, 0},
         {-20, -40},
         {380, 160},
         {10, -100},
         {90, 380}},
        {"horizontal stretch at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 40}, {400, 40}, {0, 90}, {70, 530}},
        {"anchors at a quarter",
         {0.25f, 0.5f},
         {0.75f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {0, 20},
         {200, 20},
         {0, 0},
         {170, 470}},
    };
    for (const Case& c : cases) {
        auto* rt = Make(c.name, parent, c.anchorMin, c.anchorMax, c.anchoredPosition, c.sizeDelta, c.pivot);
        ExpectNear(rt->rect().size(), c.size, c.name);
        // A rect is measured from its own pivot: 380 × 160 with the pivot at (0.5, 0) starts at
        // (-190, 0).
        ExpectNear(rt->rect().position(), -c.pivot * c.size, c.name);
        ExpectNear(glm::vec2(rt->transform().localPosition()), c.localPivot, c.name);
        // Reads the position back after the rect has been placed, so a placement that disturbed
        // the value it came from would show up here.
        ExpectNear(rt->anchoredPosition(), c.anchoredPosition, c.name);
        ExpectNear(rt->WorldRect().min(), c.worldMin, c.name);
    }
}

// No frame is run after the resize: the new sizes and places must be there as soon as they are
// asked for, down to the grandchild.
TEST_F(RectTransformLayoutTest, ParentResizeKeepsAnchoredPositionAndStretches) {
    auto* parent = Make("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    auto* stretched = Make("Fill", parent, {0, 0}, {1, 1}, {0, 0}, {-20, -20});
    auto* corner = Make("Corner", parent, {1, 0}, {1, 0}, {-30, 30}, {40, 40});
    auto* grandchild = Make("Inner", stretched, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    parent->SetSizeDelta({600, 300});
    // Stretched rects keep their margins, not their size: 600 - 20 = 580 and 300 - 20 = 280.
    EXPECT_EQ(stretched->rect().size(), glm::vec2(580, 280));
    EXPECT_EQ(corner->anchoredPosition(), glm::vec2(-30, 30));
    // The bottom-right corner is now at (300, -150) from the parent's centre; adding (-30, 30)
    // gives (270, -120). The child's own offset has not changed.
    ExpectNear(glm::vec2(corner->transform().localPosition()), {270, -120}, "corner follows its anchor");
    ExpectNear(grandchild->WorldRect().size(), {580, 280}, "grandchildren follow too");
}

// Transform and RectTransform describe the same place, so a move made through the first must be
// readable at once through the second, in the second's own terms.
TEST_F(RectTransformLayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    auto* rt = Make("Box", nullptr, {0, 0}, {0, 0}, {100, 100}, {50, 50});
    rt->transform().SetLocalPosition({150, 120, 0});  // from the canvas's centre
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(150 + 270, 120 + 480)) << "from the bottom-left anchor";
    rt->transform().SetPosition({10, 20, 0});
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(10, 20)) << "overlay world space is screen pixels";
}

// The parent's pivot is its bottom-left corner, so it covers (200..500, 200..300), and the screen
// positions below follow from that.
TEST_F(RectTransformLayoutTest, OffsetsAndEdgeInsets) {
    auto* parent = Make("Parent", nullptr, {0, 0}, {0, 0}, {200, 200}, {300, 100}, {0, 0});
    auto* rt = Make("Child", parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // The two offsets are the gaps at the lower-left and upper-right corners. They leave x 210 to
    // 480 and y 205 to 285, hence 270 × 80; setting one must not shift the other corner.
    rt->SetOffsetMin({10, 5});
    rt->SetOffsetMax({-20, -15});
    EXPECT_EQ(rt->rect().size(), glm::vec2(270, 80));
    ExpectNear(rt->WorldRect().min(), {210, 205}, "offset min");
    ExpectNear(rt->offsetMax(), {-20, -15}, "offset max");
    // Ten below the top edge at 300 and 30 high gives y 260 to 290. Only the vertical axis
    // changes, so the left edge stays at 210.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 30);
    ExpectNear(rt->WorldRect().min(), {210, 260}, "inset from the top");
    EXPECT_NEAR(rt->rect().height, 30.0f, 1e-4f);
    // The child is still stretched across the parent's 300 units, so asking for a width of 100 has
    // to end in a sizeDelta of -200 and not of 100.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(rt->rect().width, 100.0f, 1e-4f);
}

// The scale is computed from plain numbers, so no canvas or fixture is needed.
TEST(CanvasScalerTest, MatchWidthOrHeightBlendsInLogSpace) {
    using Mode = CanvasScaler::ScreenMatchMode;
    // `match` weighs the two ratios of screen to reference: 0 takes the width's, 1 the height's.
    struct Case {
        glm::vec2 screen, reference;
        Mode mode;
        float match, scale;
    };
    // The ratios are blended as powers: the tablet has 1536 / 1080 = 1.422 and 2048 / 1920 =
    // 1.067, and 1.422^0.2 × 1.067^0.8 = 1.1298. A plain average would turn x2 and x0.5 into 1.25
    // instead of 1. Expand takes the smaller ratio and Shrink the larger one, which for 1080 ×
    // 2400 are 1 and 1.25.
    const Case cases[] = {
        {{1080, 1920}, {1080, 1920}, Mode::MatchWidthOrHeight, 0.5f, 1.0f},
        {{540, 960}, {1080, 1920}, Mode::MatchWidthOrHeight, 0.0f, 0.5f},
        {{540, 960}, {1080, 1920}, Mode::MatchWidthOrHeight, 1.0f, 0.5f},
        {{1080, 2400}, {1080, 1920}, Mode::MatchWidthOrHeight, 0.0f, 1.0f},
        {{1080, 2400}, {1080, 1920}, Mode::MatchWidthOrHeight, 1.0f, 1.25f},
        {{1080, 2400}, {1080, 1920}, Mode::MatchWidthOrHeight, 0.5f, 1.118034f},  // sqrt(1.25)
        {{1536, 2048}, {1080, 1920}, Mode::MatchWidthOrHeight, 0.8f, 1.1298f},    // a tablet with the phone match
        {{2160, 960}, {1080, 1920}, Mode::MatchWidthOrHeight, 0.5f, 1.0f},        // x2 and x0.5 cancel
        {{1080, 2400}, {1080, 1920}, Mode::Expand, 0.0f, 1.0f},
        {{1080, 2400}, {1080, 1920}, Mode::Shrink, 0.0f, 1.25f},
        {{1080, 2400}, {1080, 1920}, Mode::MatchWidthOrHeight, 3.0f, 1.25f},  // match clamps to 1
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CanvasScaler::ScaleForScreenSize(c.screen, c.reference, c.mode, c.match), c.scale, 1e-3f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST_F(RectTransformLayoutTest, ScalerSizesTheRootCanvas) {
    auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    // The scaler's settings are plain fields; the canvas takes on the new scale in this frame.
    Step();
    EXPECT_NEAR(canvas->scaleFactor(), 0.5f, 1e-5f);
    EXPECT_EQ(canvasRect().rect().size(), glm::vec2(1080, 1920)) << "UI units of the reference resolution";
    // Centre 100 units in from the top-right corner and 200 units wide, so it touches both edges.
    // At scale 0.5 it covers 100 pixels each way, from x 440 to 540.
    auto* box = Make("Box", nullptr, {1, 1}, {1, 1}, {-100, -100}, {200, 200});
    auto world = box->WorldRect();
    EXPECT_NEAR(world.xMin(), 540 - 100, 1e-3f);
    EXPECT_NEAR(world.yMax(), 960, 1e-3f);

    // Here the scale is the screen's DPI over 72. A DPI of 0 stands for unknown and is replaced by
    // 96, giving 1.333, while 480 gives 6.667. The factor is asked for directly, so no frame is
    // needed.
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPhysicalSize;
    EXPECT_NEAR(scaler->ComputeScaleFactor({540, 960}, 0.0f), 96.0f / 72.0f, 1e-4f) << "fallback DPI without one";
    EXPECT_NEAR(scaler->ComputeScaleFactor({540, 960}, 480.0f), 480.0f / 72.0f, 1e-4f);
}

}  // namespace
}  // namespace Kestrum::Tests
