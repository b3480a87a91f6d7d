// Layout groups place their children by padding, spacing, alignment and the children's sizes.
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/UiFixture.h"

namespace Kestrum::Tests {
namespace {

using namespace Kestrum::Engine;

class LayoutGroupTest : public UiFixture {
protected:
    /// A 400 × 200 panel with its bottom-left corner at (100, 100) on the screen.
    RectTransform* Panel() { return Make("Panel", nullptr, {0, 0}, {0, 0}, {100, 100}, {400, 200}, {0, 0}); }
    // A child whose wishes the layout group reads from a LayoutElement. A width left at −1 asks
    // for nothing: such a child has no minimum and takes no spare room. The preferred height is
    // always the given height.
    RectTransform* Child(RectTransform* parent, glm::vec2 size, float preferredWidth = -1, float flexibleWidth = -1,
                         float minWidth = -1) {
        auto* rt = Make("Child", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        auto* e = rt->gameObject().AddComponent<LayoutElement>();
        e->preferredWidthValue = preferredWidth;
        e->flexibleWidthValue = flexibleWidth;
        e->minWidthValue = minWidth;
        e->preferredHeightValue = size.y;
        return rt;
    }
    static Rect Screen(RectTransform* rt) { return rt->WorldRect(); }
};

TEST_F(LayoutGroupTest, HorizontalRowWithFixedSizesAndAlignment) {
    auto* panel = Panel();
    auto* row = panel->gameObject().AddComponent<HorizontalLayoutGroup>();
    // The first two values are the horizontal padding and the last two the vertical: 400 − 20 =
    // 380 and 200 − 40 = 160.
    row->padding = {10, 10, 20, 20};
    row->spacing = 5;
    // With control and expansion off, the group only places the children and leaves their sizes
    // alone.
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    auto* a = Child(panel, {50, 40});
    auto* b = Child(panel, {70, 60});
    struct Case {
        TextAnchor alignment;
        float aLeft, bLeft, aBottom, bBottom;
    };
    // Content 125 wide; the inner box is 380 × 160 from (110, 120).
    const Case cases[] = {
        {TextAnchor::UpperLeft, 110, 165, 240, 220},
        {TextAnchor::MiddleCenter, 237.5f, 292.5f, 180, 170},
        {TextAnchor::LowerRight, 365, 420, 120, 120},
    };
    for (const Case& c : cases) {
        row->childAlignment = c.alignment;
        // Runs the layout at once, so the rectangles read below already follow the new alignment.
        Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(Screen(a).xMin(), c.aLeft, 1e-3f) << static_cast<int>(c.alignment);
        EXPECT_NEAR(Screen(b).xMin(), c.bLeft, 1e-3f) << static_cast<int>(c.alignment);
        EXPECT_NEAR(Screen(a).yMin(), c.aBottom, 1e-3f) << static_cast<int>(c.alignment);
        EXPECT_NEAR(Screen(b).yMin(), c.bBottom, 1e-3f) << static_cast<int>(c.alignment);
        EXPECT_EQ(Screen(a).size(), glm::vec2(50, 40)) << "sizes are the children's own";
    }
}

TEST_F(LayoutGroupTest, ControlledSizesShareTheRoomByPreferredAndFlexible) {
    auto* panel = Panel();
    auto* row = panel->gameObject().AddComponent<HorizontalLayoutGroup>();
    row->spacing = 10;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = true;
    // Only a preferred width, so this child gets none of the spare room.
    auto* fixed = Child(panel, {0, 30}, 100);
    auto* grows = Child(panel, {0, 30}, 50, 1);
    auto* growsMore = Child(panel, {0, 30}, 50, 3);
    Canvas::ForceUpdateCanvases();
    // 400 − 20 spacing − 200 preferred = 180 spare, shared 1 : 3.
    EXPECT_NEAR(Screen(fixed).width, 100.0f, 1e-3f);
    // 50 + 180 × 1/4 = 95; its neighbour gets 50 + 180 × 3/4 = 185.
    EXPECT_NEAR(Screen(grows).width, 95.0f, 1e-3f);
    EXPECT_NEAR(Screen(growsMore).width, 185.0f, 1e-3f);
    // The row ends exactly on the panel's right edge, 100 + 400.
    EXPECT_NEAR(Screen(growsMore).xMax(), 500.0f, 1e-3f);
    EXPECT_NEAR(Screen(fixed).height, 200.0f, 1e-3f) << "expanded across the row";

    // Too narrow for the preferred sizes: between minimum and preferred.
    panel->SetSizeDelta({170, 200});
    fixed->GetComponent<LayoutElement>()->minWidthValue = 50;
    Canvas::ForceUpdateCanvases();
    // min total 50 + 0 + 0 + 20 = 70, preferred 220: (170 − 70) / 150 of the way.
    EXPECT_NEAR(Screen(fixed).width, 50.0f + 50.0f * (100.0f / 150.0f), 1e-3f);
}

TEST_F(LayoutGroupTest, VerticalListGrowsItsContentWithAFitter) {
    // Anchor and pivot are at the top left, so the list grows downwards and its top stays put. It
    // starts with no height, which the fitter has to supply.
    auto* list = Make("List", nullptr, {0, 1}, {0, 1}, {100, -100}, {300, 0}, {0, 1});
    auto* column = list->gameObject().AddComponent<VerticalLayoutGroup>();
    column->padding = {0, 0, 8, 8};
    column->spacing = 4;
    column->childForceExpandHeight = false;
    // The group adds up the height its rows prefer, and the fitter applies that sum to the list
    // itself.
    list->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 5; ++i) rows.push_back(Child(list, {0, 60}));
    Canvas::ForceUpdateCanvases();
    // Padding, five rows, the four gaps between them and padding again: 332.
    EXPECT_NEAR(list->rect().height, 8 + 5 * 60 + 4 * 4 + 8, 1e-3f);
    EXPECT_NEAR(Screen(rows[0]).yMax(), 960 - 100 - 8, 1e-3f) << "the first row at the top";
    // Each row begins one row and one gap below the last: 60 + 4 = 64.
    EXPECT_NEAR(Screen(rows[1]).yMax(), 960 - 100 - 8 - 64, 1e-3f);
    // The rows were made with a width of 0, so the full width comes from the group.
    EXPECT_NEAR(Screen(rows[4]).width, 300.0f, 1e-3f) << "rows fill the width";

    rows[2]->gameObject().SetActive(false);
    rows[3]->GetComponent<LayoutElement>()->ignoreLayout = true;
    // An ordinary frame has to pick up both changes, with no forced update.
    Step();
    // Three rows remain, and the gaps of the missing ones go too: 8 + 180 + 8 + 8 = 204.
    EXPECT_NEAR(list->rect().height, 8 + 3 * 60 + 2 * 4 + 8, 1e-3f) << "inactive and ignored rows take no room";
}

}  // namespace
}  // namespace Kestrum::Tests
