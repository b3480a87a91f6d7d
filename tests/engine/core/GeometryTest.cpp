#include <gtest/gtest.h>

#include "engine/core/Geometry.h"

using namespace Kestrum::Engine;

TEST(GeometryTest, BoundsGrowContainAndMeetRays) {
    Bounds b({1.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    EXPECT_EQ(b.min(), glm::vec3(0.0f, -1.0f, -1.0f));
    EXPECT_EQ(b.max(), glm::vec3(2.0f, 1.0f, 1.0f));
    EXPECT_TRUE(b.Contains({2.0f, 1.0f, 1.0f}));
    EXPECT_FALSE(b.Contains({2.1f, 0.0f, 0.0f}));

    b.Encapsulate(glm::vec3(-3.0f, 0.0f, 0.0f));
    EXPECT_EQ(b.min().x, -3.0f);
    EXPECT_EQ(b.size(), glm::vec3(5.0f, 2.0f, 2.0f));
    b.Encapsulate(Bounds({0.0f, 5.0f, 0.0f}, {1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(b.max().y, 5.5f);

    EXPECT_TRUE(b.Intersects(Bounds({2.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f})));
    EXPECT_FALSE(b.Intersects(Bounds({4.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f})));

    float d = -1.0f;
    ASSERT_TRUE(b.IntersectRay(Ray({-10.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}), d));
    EXPECT_FLOAT_EQ(d, 7.0f);
    ASSERT_TRUE(b.IntersectRay(Ray({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}), d));
    EXPECT_FLOAT_EQ(d, 0.0f) << "a ray starting inside meets the box at once";
    EXPECT_FALSE(b.IntersectRay(Ray({-10.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}), d));
    EXPECT_FALSE(b.IntersectRay(Ray({-10.0f, 9.0f, 0.0f}, {1.0f, 0.0f, 0.0f}), d));

    Ray r({1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 5.0f});
    EXPECT_EQ(r.GetPoint(2.0f), glm::vec3(1.0f, 2.0f, 5.0f));
}
