// The UI lays out only after something a layout reads has changed: frames without a change run no
// layout controller, and each kind of change (a rect, a text, the tree's shape, a part switched on
// or off) is laid out by the next frame.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/UiFixture.h"

namespace Kestrum::Tests {
namespace {

using namespace Kestrum::Engine;

/// Counts the layout passes over its object.
class CountingLayout : public Component, public ILayoutController {
public:
    void Awake() override { RectTransform::Of(gameObject()).AttachPart(*this); }
    void OnDestroy() override {
        if (auto* rt = gameObject().GetComponent<RectTransform>()) rt->DetachPart(*this);
    }
    void SetLayoutHorizontal() override { ++passes; }
    void SetLayoutVertical() override {}
    int passes = 0;
};

class LayoutOnChangeTest : public UiFixture {
protected:
    /// A 300-wide column at the top left with three 40-high rows, a label row among them.
    void SetUp() override {
        UiFixture::SetUp();
        list = Make("List", nullptr, {0, 1}, {0, 1}, {0, 0}, {300, 0}, {0, 1});
        auto* column = list->gameObject().AddComponent<VerticalLayoutGroup>();
        column->childForceExpandHeight = false;
        list->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        counter = list->gameObject().AddComponent<CountingLayout>();
        for (int i = 0; i < 3; ++i) rows.push_back(Row(list));
        label = rows[1]->gameObject().AddComponent<Text>();
        label->SetText("One line");
        outside = Row(nullptr);
        Step(3);
    }
    RectTransform* Row(RectTransform* parent) {
        auto* rt = Make("Row", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 40});
        rt->gameObject().AddComponent<LayoutElement>()->preferredHeightValue = 40;
        return rt;
    }
    float Top(RectTransform* rt) const { return 960.0f - rt->WorldRect().yMax(); }

    RectTransform* list = nullptr;
    std::vector<RectTransform*> rows;
    RectTransform* outside = nullptr;
    Text* label = nullptr;
    CountingLayout* counter = nullptr;
};

TEST_F(LayoutOnChangeTest, FramesWithoutAChangeLayNothingOut) {
    const int settled = counter->passes;
    Step(30);
    EXPECT_EQ(counter->passes, settled);
    EXPECT_NEAR(list->rect().height, 120.0f, 1e-3f);
    EXPECT_NEAR(Top(rows[2]), 80.0f, 1e-3f);
}

TEST_F(LayoutOnChangeTest, EachKindOfChangeIsLaidOutByTheNextFrame) {
    struct Case {
        const char* change;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a row resized",
         [&] {
             rows[0]->SetSizeDelta({0, 50});
         }},
        {"a text changed", [&] { label->SetText("Two\nlines"); }},
        {"a row switched off", [&] { rows[0]->gameObject().SetActive(false); }},
        {"a row switched on", [&] { rows[0]->gameObject().SetActive(true); }},
        {"a row moved to the front", [&] { rows[2]->transform().SetAsFirstSibling(); }},
        {"a row moved in from outside", [&] { outside->transform().SetParent(&list->transform(), false); }},
        {"an element switched off", [&] { rows[1]->GetComponent<LayoutElement>()->SetEnabled(false); }},
        {"a part added", [&] { rows[0]->gameObject().AddComponent<LayoutElement>(); }},
    };
    for (const Case& c : cases) {
        const int before = counter->passes;
        c.make();
        Step();
        EXPECT_GT(counter->passes, before) << c.change;
        const int after = counter->passes;
        Step(5);
        EXPECT_EQ(counter->passes, after) << c.change << ": settled again";
    }
}

TEST_F(LayoutOnChangeTest, TheTreeShowsEachChangeAfterOneFrame) {
    // The list takes its rows' heights; a row that goes takes its room with it.
    rows[0]->gameObject().SetActive(false);
    Step();
    EXPECT_NEAR(list->rect().height, 80.0f, 1e-3f);
    EXPECT_NEAR(Top(rows[1]), 0.0f, 1e-3f);

    // Rows follow their sibling order.
    rows[0]->gameObject().SetActive(true);
    rows[2]->transform().SetAsFirstSibling();
    Step();
    EXPECT_NEAR(Top(rows[2]), 0.0f, 1e-3f);
    EXPECT_NEAR(Top(rows[0]), 40.0f, 1e-3f);

    // A row moved in from elsewhere is placed at the end.
    outside->transform().SetParent(&list->transform(), false);
    Step();
    EXPECT_NEAR(list->rect().height, 160.0f, 1e-3f);
    EXPECT_NEAR(Top(outside), 120.0f, 1e-3f);

    // Without its element the label row is as high as its text asks, and follows the text.
    rows[1]->GetComponent<LayoutElement>()->SetEnabled(false);
    Step();
    const float oneLine = rows[1]->rect().height;
    label->SetText("Two\nlines");
    Step();
    EXPECT_GT(rows[1]->rect().height, oneLine * 1.5f);
    EXPECT_NEAR(list->rect().height, 120.0f + rows[1]->rect().height, 1e-3f);
}

}  // namespace
}  // namespace Kestrum::Tests
