// The gallery's widgets answer injected input the way the player would use them.
#include <gtest/gtest.h>

#include "app/gallery/GalleryUi.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "support/EngineFixture.h"

namespace Kestrum::Tests {
namespace {

using namespace Kestrum::Engine;

class GalleryUiTest : public EngineFixture {
protected:
    // The fixture's own setup comes first because the widgets are built into its world. One frame
    // then runs before a test asks for their rectangles.
    void SetUp() override {
        EngineFixture::SetUp();
        BuildGalleryUi();
        Step();
    }
    // A missing object is recorded as a failure and answered with the origin, so nothing null is
    // dereferenced. EXPECT is used because ASSERT can't return from a function that gives back a
    // value.
    static glm::vec2 CenterOf(const char* name) {
        GameObject* o = World::Instance()->Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? RectTransform::Of(*o).WorldRect().center() : glm::vec2(0.0f);
    }
};

TEST_F(GalleryUiTest, ToggleSliderAndListAnswerTheFinger) {
    auto* toggle = World::Instance()->FindObjectOfType<Toggle>();
    auto* slider = World::Instance()->FindObjectOfType<Slider>();
    auto* list = World::Instance()->FindObjectOfType<ScrollRect>();
    ASSERT_TRUE(toggle && slider && list);
    EXPECT_NEAR(slider->value(), 0.7f, 1e-6f);

    InputInjector::Tap(CenterOf("Vibration"));
    Step(2);
    EXPECT_FALSE(toggle->isOn());
    // The mark is still found by name when the toggle is off: it is hidden by its alpha, not taken
    // out of the world.
    EXPECT_EQ(World::Instance()->Find("On")->GetComponent<CanvasGroup>()->alpha(), 0.0f);

    Rect track = RectTransform::Of(*World::Instance()->Find("Track")).WorldRect();
    // A quarter of the way along: on a track from 100 to 300 the press lands at 150, and the
    // slider reads 0.25.
    InputInjector::PressAt({track.xMin() + track.width * 0.25f, track.center().y});
    Step();
    EXPECT_NEAR(slider->value(), 0.25f, 0.01f) << "a press on the track jumps there";
    // The same press goes on, now as a drag to the middle; the value is read after the release,
    // which must not change it.
    InputInjector::MoveTo({track.xMin() + track.width * 0.5f, track.center().y});
    Step();
    InputInjector::Release();
    Step();
    EXPECT_NEAR(slider->value(), 0.5f, 0.01f);

    const float before = list->horizontalNormalizedPosition();
    glm::vec2 at = CenterOf("Windmill");
    InputInjector::PressAt(at);
    Step();
    // Each position is counted from the starting point, so the finger goes 15, 30 and so on up to
    // 120 units to the left, one move per frame.
    for (int i = 1; i <= 8; ++i) {
        InputInjector::MoveTo(at - glm::vec2(15.0f * static_cast<float>(i), 0.0f));
        Step();
    }
    InputInjector::Release();
    // A second's worth of frames at 60 per second, so the check sees where the list comes to rest
    // after the drag.
    Step(60);
    EXPECT_GT(list->horizontalNormalizedPosition(), before + 0.1f) << "dragging left scrolls on to the right";
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject()) << "the list is UI";
}

}  // namespace
}  // namespace Kestrum::Tests
