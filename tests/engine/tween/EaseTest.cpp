/*
 * Checks the easing curves as plain functions of a time from 0 to 1, then as the timing of running
 * tweens. The curve checks call EaseValue directly and need no engine, while the last test steps
 * frames through the fixture and reads what the tweens wrote through their setters. The check of
 * the curve ends and the tween test both walk kAllEases, so an ease left out of that table is
 * covered by neither.
 */
#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "support/EngineFixture.h"

using namespace Kestrum::Engine;
using Kestrum::Tests::EngineFixture;

namespace {

constexpr Ease kAllEases[] = {Ease::Linear,       Ease::InSine,    Ease::OutSine,   Ease::InOutSine,  Ease::InQuad,
                              Ease::OutQuad,      Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,
                              Ease::InBack,       Ease::OutBack,   Ease::InOutBack, Ease::InElastic,  Ease::OutElastic,
                              Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce, Ease::InOutBounce};

class EaseTest : public EngineFixture {};

}  // namespace

TEST(EaseCurves, StartAtZeroEndAtOneAndPassKnownPoints) {
    for (Ease e : kAllEases) {
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f) << EaseName(e);
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f) << EaseName(e);
        // Times outside 0 to 1 clamp to the end values, also for the curves that overshoot in
        // between.
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f) << EaseName(e);
        EXPECT_EQ(EaseValue(e, 1.5f), 1.0f) << EaseName(e);
    }
    // Worked points: InOutQuad at 0.25 is 2 × 0.25² = 0.125, and at 0.75 it mirrors to 1 − 0.125 =
    // 0.875.
    struct Point {
        Ease ease;
        float t;
        float value;
    } points[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InSine, 0.5f, 0.29289322f},     {Ease::OutSine, 0.5f, 0.70710677f},
        {Ease::InOutSine, 0.5f, 0.5f},     {Ease::InOutSine, 0.25f, 0.14644662f}, {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},      {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.5f, 0.5f},        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},     {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const auto& p : points) EXPECT_NEAR(EaseValue(p.ease, p.t), p.value, 1e-5f) << EaseName(p.ease) << " " << p.t;
}

TEST(EaseCurves, BackOvershootIsAdjustable) {
    // The largest value of OutBack grows with the overshoot; with none it is the cubic curve.
    auto peak = [](float overshoot) {
        float best = 0.0f;
        // The last sample is the end value 1, so a peak is never below 1.
        for (int i = 0; i <= 1000; ++i) best = std::max(best, EaseValue(Ease::OutBack, i / 1000.0f, overshoot));
        return best;
    };
    EXPECT_NEAR(peak(DefaultOvershoot), 1.1f, 0.002f);
    EXPECT_GT(peak(3.0f), peak(1.3f));
    EXPECT_GT(peak(1.3f), 1.0f);
    EXPECT_NEAR(peak(0.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::OutBack, 0.4f, 0.0f), EaseValue(Ease::OutCubic, 0.4f), 1e-6f);
    // Before it rises, InBack dips below its start.
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f, 1.3f), 0.0f);
}

TEST_F(EaseTest, EveryEaseEndsATweenExactlyOnItsEndValue) {
    // Sized once and never grown, because the tweens keep pointers to its elements.
    std::vector<glm::vec3> values(std::size(kAllEases), glm::vec3(1.0f, -2.0f, 3.0f));
    for (std::size_t i = 0; i < values.size(); ++i) {
        glm::vec3* v = &values[i];
        Tween::To<glm::vec3>([v] { return *v; }, [v](const glm::vec3& x) { *v = x; }, glm::vec3(-4.0f, 8.5f, 0.25f),
                             0.5f)
            .SetEase(kAllEases[i]);
    }
    // The 0.5 s tweens end on frame 30, and one differing component is enough here.
    Step(29);
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_NE(values[i], glm::vec3(-4.0f, 8.5f, 0.25f)) << EaseName(kAllEases[i]) << " one frame before its end";
    Step(1);
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(values[i], glm::vec3(-4.0f, 8.5f, 0.25f)) << EaseName(kAllEases[i]);
}
