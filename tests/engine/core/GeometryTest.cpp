/*
 * Checks boxes, rays and planes against results worked out by hand. Boxes are built from a centre
 * and a full size, and ray queries return whether they hit and write the distance to an output
 * argument. Distances are in world units although several rays are given directions longer than 1.
 */
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/core/Geometry.h"

namespace Kestrum::Engine {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(BoundsTest, EncapsulateGrowsToHoldPointsAndBoxes) {
    Bounds b({1, 1, 1}, {0, 0, 0});
    b.Encapsulate(glm::vec3(3, -1, 1));
    ExpectNear(b.min(), {1, -1, 1});
    ExpectNear(b.max(), {3, 1, 1});
    // This box spans -1 to 1 in x and y and 4 to 6 in z, so it moves the lower x and the upper z.
    b.Encapsulate(Bounds({0, 0, 5}, {2, 2, 2}));
    ExpectNear(b.min(), {-1, -1, 1});
    ExpectNear(b.max(), {3, 1, 6});
    EXPECT_TRUE(b.Contains({3, 1, 6}));  // the surface counts as inside
    EXPECT_FALSE(b.Contains({3.01f, 0, 2}));
}

TEST(BoundsTest, IntersectRayAnswersTheEntryDistance) {
    const Bounds box({0, 0, 10}, {2, 2, 2});
    struct Case {
        const char* what;
        Ray ray;
        bool hits;
        float distance;
    } cases[] = {
        {"straight at the near face", Ray({0, 0, 0}, {0, 0, 1}), true, 9.0f},
        {"pointing away", Ray({0, 0, 0}, {0, 0, -1}), false, 0.0f},
        {"parallel beside the box", Ray({2, 0, 0}, {0, 0, 1}), false, 0.0f},
        {"parallel along a face", Ray({1, 0, 0}, {0, 0, 1}), true, 9.0f},
        {"starting inside", Ray({0, 0, 10}, {1, 0, 0}), true, 0.0f},
        {"diagonal through a corner region", Ray({-5, 0, 5}, {1, 0, 1}), true, std::sqrt(2.0f) * 4.0f},
        {"passing just above", Ray({-5, 1.01f, 10}, {1, 0, 0}), false, 0.0f},
    };
    for (const auto& c : cases) {
        float distance = -1.0f;
        EXPECT_EQ(box.IntersectRay(c.ray, distance), c.hits) << c.what;
        if (c.hits) {
            EXPECT_NEAR(distance, c.distance, 1e-4f) << c.what;
        }
    }
}

TEST(BoundsTest, TransformedBoxHoldsTheRotatedCorners) {
    const Bounds box({1, 0, 0}, {2, 4, 6});
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(0, 5, 0)) *
                  glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 1, 0));
    Bounds t = box.Transformed(m);
    // A quarter turn about y swaps the x and z sizes.
    ExpectNear(t.size(), {6, 4, 2});
    // The centre (1, 0, 0) turns to (0, 0, -1) and is then lifted to (0, 5, -1).
    ExpectNear(t.center, glm::vec3(m * glm::vec4(1, 0, 0, 1)));
}

TEST(PlaneTest, RaycastFindsTheGroundAndRejectsParallelRays) {
    const Plane ground({0, 1, 0}, glm::vec3(0, 0, 0));
    float enter = 0.0f;
    EXPECT_TRUE(ground.Raycast(Ray({0, 10, 0}, {0, -1, 1}), enter));
    // Falling 10 units along a 45 degree slope covers 10 times the root of 2, the root of 200.
    EXPECT_NEAR(enter, std::sqrt(200.0f), 1e-4f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, {1, 0, 0}), enter));
    EXPECT_EQ(enter, 0.0f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, {0, 1, 0}), enter));
    // A plane behind the ray gives a negative distance with the false result, while a parallel ray
    // gives exactly 0.
    EXPECT_LT(enter, 0.0f);
}

}  // namespace
}  // namespace Kestrum::Engine
