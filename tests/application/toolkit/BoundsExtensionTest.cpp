/*
 * Checks the order in which a box's corners are listed and how one box is grown in place to take
 * in another.
 */
#include <gtest/gtest.h>

#include "application/toolkit/BoundsExtension.h"

using Kestrum::Engine::Bounds;
using Kestrum::Toolkit::BoundsExtension;

TEST(BoundsExtensionTest, CornersRunXFastestThenYThenZFromMinimumToMaximum) {
    const Bounds b = Bounds::FromMinMax({-1, -2, -3}, {1, 2, 3});
    const auto corners = BoundsExtension::GetCorners(b);
    // The index works as x + 2y + 4z with 1 for the maximum side, so corner 3 is maximum x and y
    // at minimum z.
    EXPECT_EQ(corners[0], glm::vec3(-1, -2, -3));
    EXPECT_EQ(corners[1], glm::vec3(1, -2, -3));
    EXPECT_EQ(corners[2], glm::vec3(-1, 2, -3));
    EXPECT_EQ(corners[3], glm::vec3(1, 2, -3));
    EXPECT_EQ(corners[4], glm::vec3(-1, -2, 3));
    EXPECT_EQ(corners[7], glm::vec3(1, 2, 3));
}

TEST(BoundsExtensionTest, GrowBoundsChangesTheFirstBoxIntoTheSmallestBoxHoldingBoth) {
    Bounds a = Bounds::FromMinMax({0, 0, 0}, {1, 1, 1});
    const Bounds b = Bounds::FromMinMax({-2, 0.5f, 0.5f}, {0.5f, 3, 0.7f});
    Bounds& result = BoundsExtension::GrowBounds(a, b);
    // The returned reference is the first argument itself, not a copy.
    EXPECT_EQ(&result, &a);
    EXPECT_EQ(a.min(), glm::vec3(-2, 0, 0));
    EXPECT_EQ(a.max(), glm::vec3(1, 3, 1));
}
