// Meshes and the built-in shapes: bounds, submeshes, and faces that wind the way the renderer culls.
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "support/EngineFixture.h"

namespace Kestrum::Tests {
namespace {

using namespace Kestrum::Engine;

// Each shape runs through the same checks: the extent of its bounds, one normal per vertex, and
// triangles that wind to agree with those normals.
TEST(MeshTest, BuiltInShapesHaveTheirSizesAndFaceOutwards) {
    struct Case {
        const char* what;
        std::shared_ptr<Mesh> mesh;
        // Expected extent of the bounds. Brick sides are 0.8 per count less 0.024, so the 2x2
        // brick measures 1.576 x 1.13 x 1.576 and the 4x1 plate 3.176 x 0.49 x 0.776.
        glm::vec3 size;
    } cases[] = {
        {"cube", Primitives::Cube(), {1, 1, 1}},
        {"sphere", Primitives::Sphere(), {1, 1, 1}},
        {"plane", Primitives::Plane(), {10, 0, 10}},
        {"quad", Primitives::Quad(), {1, 1, 0}},
        {"cylinder", Primitives::Cylinder(), {1, 2, 1}},
        {"brick 2x2", Primitives::Brick(2, 2), {1.6f - 0.024f, 0.96f + 0.17f, 1.6f - 0.024f}},
        {"plate 4x1", Primitives::Brick(4, 1, 1), {3.2f - 0.024f, 0.32f + 0.17f, 0.8f - 0.024f}},
    };
    for (const auto& c : cases) {
        const Bounds& b = c.mesh->bounds();
        // The tolerance of 0.002 is well below the 0.024 taken off a brick's sides, so a brick
        // without that gap would still fail.
        EXPECT_NEAR(b.size().x, c.size.x, 2e-3f) << c.what;
        EXPECT_NEAR(b.size().y, c.size.y, 2e-3f) << c.what;
        EXPECT_NEAR(b.size().z, c.size.z, 2e-3f) << c.what;
        ASSERT_EQ(c.mesh->normals().size(), c.mesh->vertices().size()) << c.what;
        // Front faces wind clockwise seen from outside: (b - a) x (c - a) agrees with the normals.
        const auto& v = c.mesh->vertices();
        const auto& n = c.mesh->normals();
        const auto& t = c.mesh->GetTriangles(0);
        // With no triangles the loop below would count nothing and the winding check would pass
        // without testing anything.
        ASSERT_FALSE(t.empty()) << c.what;
        int inward = 0;
        for (std::size_t i = 0; i < t.size(); i += 3) {
            const glm::vec3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            // Only the sign matters, so neither vector is normalised. Summing the three corner
            // normals also suits curved shapes, where they differ. A triangle without area gives 0
            // and is not counted.
            if (glm::dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) < 0.0f) ++inward;
        }
        EXPECT_EQ(inward, 0) << c.what;
    }
    // The brick stands on its base with the studs up.
    EXPECT_NEAR(Primitives::Brick(2, 2)->bounds().min().y, 0.0f, 1e-6f);
    EXPECT_EQ(Primitives::Brick(2, 2), Primitives::Brick(2, 2)) << "one shared mesh per size";
    EXPECT_NE(Primitives::Brick(2, 2), Primitives::Brick(2, 4));
    EXPECT_EQ(Primitives::Brick(2, 4)->name(), "Brick2x4");
}

TEST(MeshTest, SubmeshesNormalsAndBrokenTriangleLists) {
    Mesh mesh("Test");
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    mesh.SetTriangles({0, 1, 2}, 0);
    // Skipping index 1 makes the count 3 and leaves submesh 1 empty.
    mesh.SetTriangles({0, 2, 3}, 2);
    EXPECT_EQ(mesh.subMeshCount(), 3);
    EXPECT_EQ(mesh.TriangleCount(), 2u);
    EXPECT_TRUE(mesh.GetTriangles(1).empty());
    // An index past the last submesh gives an empty list rather than failing.
    EXPECT_TRUE(mesh.GetTriangles(7).empty());
    // For the first triangle, (0,1,0) x (1,1,0) = (0,0,-1); the second gives the same direction.
    mesh.RecalculateNormals();
    for (const auto& n : mesh.normals())
        EXPECT_EQ(n, glm::vec3(0, 0, -1)) << "clockwise from the front faces the viewer at -z";

    LogCapture log;
    // Four indices make one whole triangle, so the fourth is dropped with a warning.
    mesh.SetTriangles({0, 1, 2, 3}, 1);
    EXPECT_EQ(mesh.GetTriangles(1).size(), 3u);
    EXPECT_TRUE(log.Contains("not whole triangles", LogLevel::Warning));
    const auto version = mesh.version();
    mesh.SetSubMeshCount(1);
    EXPECT_GT(mesh.version(), version);
    EXPECT_EQ(mesh.subMeshCount(), 1);
}

}  // namespace
}  // namespace Kestrum::Tests
