// The smooth-damp spring shared by the scroll view and the building game's movements.
#include <gtest/gtest.h>

#include "engine/core/SmoothDamp.h"

using Kestrum::Engine::SmoothDamp;

TEST(SmoothDamp, ReachesTheTargetWithoutOvershootAndTheVectorFormAgreesPerAxis) {
    struct Case {
        float from, to, smoothTime;
    };
    // The four cases cover a rise, a fall, a start already on the target and a smooth time of
    // zero.
    const Case cases[] = {{0.0f, 10.0f, 0.2f}, {5.0f, -3.0f, 0.5f}, {1.0f, 1.0f, 0.3f}, {-2.0f, 4.0f, 0.0f}};
    const float dt = 1.0f / 60.0f;
    for (const Case& c : cases) {
        float x = c.from, velocity = 0.0f;
        glm::vec3 v(c.from, 0.0f, 0.0f), vectorVelocity(0.0f);
        // The sign lets one inequality catch overshoot in both directions. For 5 to -3 it is -1,
        // so an x of -3.1 would give +0.1 and fail.
        const float sign = c.to >= c.from ? 1.0f : -1.0f;
        for (int frame = 0; frame < 300; ++frame) {
            x = SmoothDamp(x, c.to, velocity, c.smoothTime, dt);
            v = SmoothDamp(v, glm::vec3(c.to, 0.0f, 0.0f), vectorVelocity, c.smoothTime, dt);
            ASSERT_LE(sign * (x - c.to), 1e-5f) << "overshot from " << c.from << " at frame " << frame;
            ASSERT_NEAR(v.x, x, 1e-4f);
        }
        // 300 frames of 1/60 s make 5 s, ten times the longest smooth time of 0.5 s.
        EXPECT_NEAR(x, c.to, 1e-3f) << "from " << c.from;
    }
    // No time passed: nothing moves.
    float velocity = 0.0f;
    EXPECT_FLOAT_EQ(SmoothDamp(3.0f, 7.0f, velocity, 0.2f, 0.0f), 3.0f);
}
