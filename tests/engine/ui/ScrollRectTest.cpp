// Scroll rects: the normalized position maps to the content's place in the viewport, drags
// move the content, and inertia and the elastic edge take over after the release.
#include <gtest/gtest.h>

#include "engine/input/InputInjector.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "support/UiFixture.h"

namespace Kestrum::Tests {
namespace {

using namespace Kestrum::Engine;

// The content is 1000 high in a 400 high view, so it can scroll by 600. All the positions below
// are fractions of that.
class ScrollRectTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // A 300 × 400 viewport at (120..420, 200..600) over a 300 × 1000 list that starts at its top.
        view = Make("View", nullptr, {0, 0}, {0, 0}, {270, 400}, {300, 400});
        // No button lies in this list, so the view needs a graphic of its own for the presses to
        // land on.
        view->gameObject().AddComponent<Image>();
        scroll = view->gameObject().AddComponent<ScrollRect>();
        // Anchored and pivoted at the view's top edge, so y 0 shows the start of the list and a
        // growing y moves the content up towards its end.
        content = Make("Content", view, {0, 1}, {1, 1}, {0, 0}, {0, 1000}, {0.5f, 1});
        scroll->SetContent(content);
        scroll->horizontal = false;
        scroll->onValueChanged.Subscribe([this](glm::vec2 p) { changes.push_back(p); });
    }
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    // Every position the scroll rect reported, oldest first; the tests look at the last one.
    std::vector<glm::vec2> changes;
};

TEST_F(ScrollRectTest, NormalizedPositionMapsToTheContentOffset) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f) << "a list starts at its top";
    struct Case {
        float normalized, contentY;
    };
    // 1 is the top and 0 the bottom, so y is (1 - normalized) × 600: 0.25 gives 450.
    const Case cases[] = {{0.0f, 600.0f}, {0.5f, 300.0f}, {0.25f, 450.0f}, {1.0f, 0.0f}};
    for (const Case& c : cases) {
        scroll->SetVerticalNormalizedPosition(c.normalized);
        EXPECT_NEAR(content->anchoredPosition().y, c.contentY, 1e-3f) << c.normalized;
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.normalized, 1e-5f);
    }
    scroll->SetNormalizedPosition({0.3f, 0.6f});
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.6f, 1e-5f);
    EXPECT_EQ(content->anchoredPosition().x, 0.0f) << "the content fits across: nothing to scroll";
    // Lets a frame pass before the listener's record is read.
    Step();
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back().y, 0.6f, 1e-5f);

    content->SetSizeDelta({0, 300});  // shorter than the view: it sits at the top
    // 300 in a view of 400 leaves no range to divide by, so a fixed, exact value is expected here
    // and not a quotient.
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
}

// Starts in the middle, at y 300, so the drag stays clear of both ends and the elastic edge has no
// part in it.
TEST_F(ScrollRectTest, DragMovesTheContentAndInertiaCoastsToAStop) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    InputInjector::PressAt({270, 400});
    Step();
    for (int i = 1; i <= 10; ++i) {
        InputInjector::MoveTo({270.0f, 400.0f + 12.0f * static_cast<float>(i)});
        Step();
    }
    const float released = content->anchoredPosition().y;
    // The finger moves 120 in all, but the first step of 12 only starts the drag and is not added:
    // 300 + 108 = 408.
    EXPECT_NEAR(released, 300.0f + 120.0f - 12.0f, 1e-3f) << "follows the finger from where the drag began";
    InputInjector::Release();
    Step();
    EXPECT_GT(scroll->velocity().y, 100.0f);
    Step(30);
    EXPECT_GT(content->anchoredPosition().y, released + 20.0f) << "coasts on";
    Step(600);
    // Exactly 0: the speed must come to a real stop and not just get ever smaller.
    EXPECT_EQ(scroll->velocity().y, 0.0f);
}

TEST_F(ScrollRectTest, ElasticEdgeSpringsBackAndClampedStops) {
    scroll->SetVerticalNormalizedPosition(1.0f);  // at the top: dragging down pulls past the edge
    InputInjector::PressAt({270, 400});
    Step();
    for (int i = 1; i <= 10; ++i) {
        InputInjector::MoveTo({270.0f, 400.0f - 20.0f * static_cast<float>(i)});
        Step();
    }
    float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -190.0f) << "past the edge it follows the finger less";
    InputInjector::Release();
    // The elastic edge only eases the content back, so it gets many frames and half a unit of
    // tolerance. The clamped edge below has to hold much closer.
    Step(120);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f) << "springs back to the edge";

    scroll->movementType = ScrollRect::MovementType::Clamped;
    // Downwards, the same way as the pull before, and fast enough that ten frames would carry the
    // content far past the top if nothing stopped it.
    scroll->SetVelocity({0, -5000});
    Step(10);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace Kestrum::Tests
