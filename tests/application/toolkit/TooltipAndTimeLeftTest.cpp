// The tooltip's 3-second life and its pop, and the remaining-time label's hh:mm:ss countdown.
#include <chrono>

#include <gtest/gtest.h>

#include "application/services/ServicesProvider.h"
#include "application/time/TimeService.h"
#include "application/toolkit/TimeLeftComponent.h"
#include "application/toolkit/TooltipView.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace Kestrum::Tests {
namespace {

using namespace Kestrum::Engine;
using Infrastructure::Time::UtcDateTime;

// Steps the engine frame by frame and compares what each widget shows with the frames and clock
// time that have passed. The tooltip tests use engine time alone: Show starts a timer, and a
// second Show restarts it. The label tests also need a clock, which SetUp puts in the service
// registry and the tests move by hand, so frames decide when the label looks and the clock decides
// what it reads. Step counts come from Fps in whole numbers: the pop takes 60 * 35 / 100 = 21
// frames.
constexpr int Fps = 60;

class TooltipViewTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* object = GameObject::Create("Tooltip");
        tooltip = object->AddComponent<Toolkit::TooltipView>();
        tooltip->canvasGroup = object->AddComponent<CanvasGroup>();
        tooltip->root = RectTransform::Create("Bubble", &object->transform());
        tooltip->text = tooltip->root->gameObject().AddComponent<Text>();
        // Init comes after the group, root and text are set; the first test expects the tooltip
        // inactive and transparent straight after it, without a step.
        tooltip->Init();
    }
    float scale() const { return tooltip->root->transform().localScale().x; }
    Toolkit::TooltipView* tooltip = nullptr;
};

TEST_F(TooltipViewTest, PopsInStaysThreeSecondsAndPopsOut) {
    EXPECT_FALSE(tooltip->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(tooltip->canvasGroup->alpha(), 0.0f);
    tooltip->SetText("Watch a video for coins");
    tooltip->Show();
    EXPECT_TRUE(tooltip->gameObject().activeSelf());
    // 21 frames of pop and one more, so that rounding in the summed frame times can't leave it a
    // hair short of 1.
    Step(Fps * 35 / 100 + 1);
    EXPECT_FLOAT_EQ(tooltip->canvasGroup->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_EQ(tooltip->text->text(), "Watch a video for coins");

    // 180 - 21 - 3 = 156 frames, with the 22 before them 178: two short of three seconds. The next
    // three make 181.
    Step(Fps * 3 - Fps * 35 / 100 - 3);
    EXPECT_TRUE(tooltip->isVisible());
    Step(3);
    EXPECT_FALSE(tooltip->isVisible());  // three seconds after showing
    // The tooltip stops being visible when the pop-out starts, but its object stays active until
    // that has run its 22 frames.
    Step(Fps * 35 / 100 + 1);
    EXPECT_FALSE(tooltip->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(scale(), 0.0f);
}

TEST_F(TooltipViewTest, ShowingAVisibleTooltipOnlyGivesItThreeMoreSeconds) {
    tooltip->Show();
    Step(Fps * 2);
    const float alpha = tooltip->canvasGroup->alpha();
    tooltip->Show();
    EXPECT_FLOAT_EQ(tooltip->autoHideTimer(), 3.0f);
    EXPECT_FLOAT_EQ(tooltip->canvasGroup->alpha(), alpha);  // no second pop
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    // 177 frames after the second Show are 297 after the first, so a timer that wasn't restarted
    // would have hidden it long before.
    Step(Fps * 3 - 3);
    EXPECT_TRUE(tooltip->isVisible());
    Step(4);  // a frame of leeway for the sum of 180 frame times
    EXPECT_FALSE(tooltip->isVisible());
}

/// A clock the test sets.
class FixedClock final : public Infrastructure::Time::ITimeService {
public:
    // Engine frames don't move this value; a test has to add to it.
    UtcDateTime now{std::chrono::sys_days{std::chrono::year{2025} / 3 / 1}};
    UtcDateTime CurrentTimeUtc() const override { return now; }
};

class TimeLeftComponentTest : public EngineFixture {
protected:
    void SetUp() override {
        Infrastructure::Services::ServicesProvider::ClearForTests();
        EngineFixture::SetUp();
        Infrastructure::Services::ServicesProvider::RegisterService<Infrastructure::Time::ITimeService>(clock);
        auto* object = GameObject::Create("TimeLeft");
        component = object->AddComponent<Toolkit::TimeLeftComponent>();
        component->label = object->AddComponent<Text>();
    }
    void TearDown() override {
        // The engine goes down while the clock is still registered, so a component destroyed here
        // can still look it up.
        EngineFixture::TearDown();
        Infrastructure::Services::ServicesProvider::ClearForTests();
    }
    const std::string& text() const { return component->label->text(); }

    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>();
    Toolkit::TimeLeftComponent* component = nullptr;
};

TEST_F(TimeLeftComponentTest, WritesHoursMinutesAndSecondsOnceASecondAndStopsAtTheEnd) {
    using namespace std::chrono_literals;
    // 3725 seconds ahead; the label is written by the call itself, before a frame runs.
    component->SetEndDate(clock->now + 1h + 2min + 5s);
    EXPECT_EQ(text(), "01:02:05");
    clock->now += 1s;
    Step(Fps / 2);
    EXPECT_EQ(text(), "01:02:05");  // not yet a second since the last look
    // 30 + 31 = 61 frames since the first look, just over a second.
    Step(Fps / 2 + 1);
    EXPECT_EQ(text(), "01:02:04");

    clock->now += 1h + 2min + 3s;  // one second left
    Step(Fps + 1);
    EXPECT_EQ(text(), "00:00:01");
    // The clock now equals the end date: zero seconds left already counts as the end, and no
    // "00:00:00" is written.
    clock->now += 1s;
    Step(Fps + 1);
    EXPECT_TRUE(component->isStopped());
    EXPECT_EQ(text(), "00:00:01");  // the label keeps its last text
}

TEST_F(TimeLeftComponentTest, ADayAndTwoHoursLeftReadsTwentySixHours) {
    using namespace std::chrono_literals;
    component->SetEndDate(clock->now + 26h);
    EXPECT_EQ(text(), "26:00:00");
    EXPECT_EQ(Toolkit::TimeLeftComponent::FormatTimeLeft(59), "00:00:59");
    // 360061 seconds are 100 hours, 1 minute and 1 second; the hours grow to a third digit instead
    // of turning into days.
    EXPECT_EQ(Toolkit::TimeLeftComponent::FormatTimeLeft(100 * 3600 + 61), "100:01:01");
}

}  // namespace
}  // namespace Kestrum::Tests
