// The generated brick shapes: the expected set, meshes a renderer can draw, bounds on the stud
// grid, colliders that cover the brick, and instruction rotations that look down on it.
#include <cmath>
#include <optional>
#include <set>

#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "game/bricks/shapes/BrickShapeLibrary.h"

namespace Kestrum::Tests {
namespace {

using namespace Kestrum::ApplicationState::GameState::Bricks::Shapes;

// Checks the one shared shape library, partly against tables of exact values for chosen ids and
// partly by looping over Shapes(), so a newly added shape meets the general rules without an edit
// here. The geometry is recomputed from the index and position arrays: cross products give
// facings, and a ray test finds undersides. One unit is one stud; a mesh is centred on the origin
// in x and z and stands on y = 0.
const BrickShapeLibrary& Library() { return BrickShapeLibrary::Instance(); }

// A row's x and z are compared with footprint.x and footprint.y, so brick_2x4 is x = 4, z = 2. The
// stud count is separate because it need not be x times z: slope45_2x2 covers four cells but has
// two studs.
struct ExpectedShape {
    const char* id;
    int x, z, plates, studs;
};

TEST(BrickShapeLibrary, HoldsEveryShapeModelsAreBuiltFrom) {
    const ExpectedShape expected[] = {
        // Ids read depth by width; footprints are (x, z).
        {"brick_1x1", 1, 1, 3, 1},
        {"brick_1x2", 2, 1, 3, 2},
        {"brick_1x3", 3, 1, 3, 3},
        {"brick_1x4", 4, 1, 3, 4},
        {"brick_1x6", 6, 1, 3, 6},
        {"brick_1x8", 8, 1, 3, 8},
        {"brick_2x2", 2, 2, 3, 4},
        {"brick_2x3", 3, 2, 3, 6},
        {"brick_2x4", 4, 2, 3, 8},
        {"brick_2x6", 6, 2, 3, 12},
        {"brick_2x8", 8, 2, 3, 16},
        {"plate_1x1", 1, 1, 1, 1},
        {"plate_1x2", 2, 1, 1, 2},
        {"plate_1x4", 4, 1, 1, 4},
        {"plate_2x2", 2, 2, 1, 4},
        {"plate_2x4", 4, 2, 1, 8},
        {"tile_1x2", 2, 1, 1, 0},
        {"tile_2x2", 2, 2, 1, 0},
        {"slope45_2x1", 1, 2, 3, 1},
        {"slope45_2x2", 2, 2, 3, 2},
        {"slope45_inverted_2x1", 1, 2, 3, 2},
        {"round_brick_1x1", 1, 1, 3, 1},
        {"round_brick_2x2", 2, 2, 3, 4},
        {"cone_1x1", 1, 1, 3, 1},
        {"arch_1x4", 4, 1, 3, 4},
        {"window_1x2x2", 2, 1, 6, 2},
        {"plate_2x8", 8, 2, 1, 16},
        {"plate_4x4", 4, 4, 1, 16},
        {"round_plate_1x1", 1, 1, 1, 1},
        {"round_plate_2x2", 2, 2, 1, 4},
        {"wedge_plate_2x4_left", 4, 2, 1, 5},
        {"wedge_plate_2x4_right", 4, 2, 1, 5},
        {"hinge_2x2", 2, 2, 1, 2},
        {"wheel_2x1", 1, 2, 5, 0},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.id);
        const BrickShape* shape = Library().Find(e.id);
        // Stops the whole test at a missing id, since the lines below read through the pointer;
        // later rows are then not reported.
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->footprint, glm::ivec2(e.x, e.z));
        EXPECT_EQ(shape->heightInPlates, e.plates);
        EXPECT_EQ(shape->studCount, e.studs);
    }
    // The table need not list every shape, so the library may grow; only an unknown id has to give
    // null.
    EXPECT_GE(Library().Shapes().size(), 24u);
    EXPECT_EQ(Library().Find("brick_3x3"), nullptr);

    // A set's insert reports false for a value it already holds, which is how duplicates show up.
    // Names matter as well as ids, because model text refers to a shape by name, as in Brick2x2.
    std::set<std::string> ids, names;
    for (const auto& shape : Library().Shapes()) {
        EXPECT_TRUE(ids.insert(shape.id).second) << "duplicate id " << shape.id;
        EXPECT_TRUE(names.insert(shape.name).second) << "duplicate name " << shape.name;
    }
    EXPECT_EQ(Library().Find("brick_2x4")->name, "Brick2x4");
}

TEST(BrickShapeLibrary, EveryMeshIsDrawable) {
    for (const auto& shape : Library().Shapes()) {
        SCOPED_TRACE(shape.id);
        const auto& m = shape.mesh;
        // The three arrays run in parallel, one entry per vertex. Their sizes are asserted first
        // because the loops below use one index for all of them.
        ASSERT_EQ(m.normals.size(), m.positions.size());
        ASSERT_EQ(m.uvs.size(), m.positions.size());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        EXPECT_LT(m.TriangleCount(), 2000u);
        // Must come before the triangle loop, which uses these indices to read positions and
        // normals.
        for (auto index : m.indices) ASSERT_LT(index, m.positions.size());
        for (std::size_t v = 0; v < m.positions.size(); ++v) {
            // One sum covers all three coordinates: an infinity or NaN in any of them leaves the
            // sum non-finite.
            ASSERT_TRUE(std::isfinite(m.positions[v].x + m.positions[v].y + m.positions[v].z));
            ASSERT_NEAR(glm::length(m.normals[v]), 1.0f, 1e-4f) << "vertex " << v;
        }
        int degenerate = 0, misturned = 0;
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                      c = m.positions[m.indices[t + 2]];
            // The cross product's length is twice the triangle's area, so a near-zero length means
            // corners that coincide or lie in a line. Its direction follows the winding order.
            glm::vec3 face = glm::cross(b - a, c - a);
            if (glm::length(face) < 1e-6f) ++degenerate;
            glm::vec3 n = m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
            // The summed vertex normals give the average shading direction. The limit of 0.2
            // allows about 78 degrees between it and the flat face, which leaves room for smooth
            // shading on curves. A zero-area face normalizes to NaN, which compares false, so it
            // is counted as degenerate only.
            if (glm::dot(glm::normalize(face), glm::normalize(n)) < 0.2f) ++misturned;
        }
        EXPECT_EQ(degenerate, 0);
        EXPECT_EQ(misturned, 0) << "triangles whose winding disagrees with their normals";

        // Body first (a range per material slot), then studs, back to back over the whole index array.
        ASSERT_EQ(m.subMeshes.size(), static_cast<std::size_t>(shape.materialSlots) + (shape.studCount > 0 ? 1u : 0u));
        EXPECT_EQ(m.subMeshes[0].indexStart, 0u);
        // Holds where the next range must start. If the first starts at 0 with 300 indices, the
        // second must start at 300; a gap or an overlap fails, and the last must end at the
        // array's size.
        std::uint32_t end = 0;
        for (const auto& sub : m.subMeshes) {
            EXPECT_EQ(sub.indexStart, end);
            EXPECT_GT(sub.indexCount, 0u);
            end = sub.indexStart + sub.indexCount;
        }
        EXPECT_EQ(end, m.indices.size());
    }
}

TEST(BrickShapeLibrary, BoundsSitOnTheStudGrid) {
    for (const auto& shape : Library().Shapes()) {
        SCOPED_TRACE(shape.id);
        BrickBox bounds = shape.mesh.Bounds();
        // The studs stand on top of the body, so their height counts only for shapes that have
        // some; a tile ends at BodyHeight.
        float top = shape.BodyHeight() + (shape.studCount > 0 ? BrickUnits::StudHeight : 0.0f);
        EXPECT_NEAR(bounds.Min().y, 0.0f, 1e-5f);
        EXPECT_NEAR(bounds.Max().y, top, 1e-5f);
        EXPECT_NEAR(bounds.size.x, static_cast<float>(shape.footprint.x), 1e-4f);
        // The footprint is a two-part vector, so its y is the depth along z, not a height.
        EXPECT_NEAR(bounds.size.z, static_cast<float>(shape.footprint.y), 1e-4f);
        EXPECT_NEAR(bounds.center.x, 0.0f, 1e-4f);
        EXPECT_NEAR(bounds.center.z, 0.0f, 1e-4f);
    }
}

TEST(BrickShapeLibrary, OuterFacesPointOutwards) {
    // A triangle lying in a face of the bounds box must face out of it.
    for (const auto& shape : Library().Shapes()) {
        SCOPED_TRACE(shape.id);
        const auto& m = shape.mesh;
        BrickBox bounds = m.Bounds();
        glm::vec3 lo = bounds.Min(), hi = bounds.Max();
        int checked = 0;
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            glm::vec3 p[3] = {m.positions[m.indices[t]], m.positions[m.indices[t + 1]], m.positions[m.indices[t + 2]]};
            glm::vec3 face = glm::normalize(glm::cross(p[1] - p[0], p[2] - p[0]));
            for (int axis = 0; axis < 3; ++axis)
                for (int side = 0; side < 2; ++side) {
                    // Each triangle is tried against the six planes of the box, low and high on
                    // each axis.
                    float plane = side ? hi[axis] : lo[axis];
                    bool onPlane = true;
                    for (const auto& q : p) onPlane = onPlane && std::fabs(q[axis] - plane) < 1e-5f;
                    if (!onPlane) continue;
                    ++checked;
                    // The sign flips the low side, so a triangle in the bottom plane needs a
                    // normal y below -0.99 and one in the top plane a y above 0.99.
                    EXPECT_GT(face[axis] * (side ? 1.0f : -1.0f), 0.99f) << "triangle " << t / 3 << " axis " << axis;
                }
        }
        // Without this, a shape with no triangle in its bounds planes would pass with nothing
        // tested.
        EXPECT_GT(checked, 0);
    }
}

/// Height of the first surface a ray going up from below the brick at (x, z) meets, with that
/// surface's facing; nullopt when it meets nothing.
std::optional<std::pair<float, float>> FirstHitFromBelow(const BrickMeshData& m, float x, float z) {
    std::optional<std::pair<float, float>> best;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
        glm::vec3 n = glm::cross(b - a, c - a);
        // An upright triangle is only a line when seen from below. The y of this normal is minus
        // the area computed further down, so the skip also keeps that division away from zero.
        if (std::fabs(n.y) < 1e-9f) continue;
        // Barycentric test in the xz plane, then the plane's height at (x, z).
        glm::vec2 p{x, z}, a2{a.x, a.z}, b2{b.x, b.z}, c2{c.x, c.z};
        // Gives twice the signed area of triangle u, v, w; the sign tells on which side of the
        // line u to v the point w lies.
        auto edge = [](glm::vec2 u, glm::vec2 v, glm::vec2 w) {
            return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x);
        };
        float area = edge(a2, b2, c2);
        // Dividing by the signed area makes the weights positive inside for either winding, and
        // they sum to 1. For corners (0, 0), (2, 0), (0, 2) and the point (0.5, 0.5), the area is
        // 4 and the weights are 0.5, 0.25 and 0.25.
        float w0 = edge(b2, c2, p) / area, w1 = edge(c2, a2, p) / area, w2 = edge(a2, b2, p) / area;
        // A weight of exactly zero passes, so a ray through an edge shared by two triangles is not
        // lost between them.
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        float y = w0 * a.y + w1 * b.y + w2 * c.y;
        // Triangles come in no height order, so the lowest hit is kept. The second value is the
        // normal's y: -1 for a flat surface facing straight down.
        if (!best || y < best->first) best = std::make_pair(y, glm::normalize(n).y);
    }
    return best;
}

TEST(BrickShapeLibrary, UndersidesAreHollowWithTubesAndPins) {
    struct Probe {
        const char* id;
        float x, z, height;
    };
    // A height of 0 means a wall, pin, tube or closed base reaching the ground. The ceilings at
    // 1.075 and 0.275 belong to shapes three plates and one plate high, except in the window and
    // the arch, where the ray meets a lower part first.
    const Probe probes[] = {
        {"brick_2x4", -1.5f, -0.5f, 1.075f},  // between the tubes: up to the ceiling
        {"brick_2x4", 0.0f, 0.0f, 1.075f},    // through a tube
        {"brick_2x4", 0.0f, 0.35f, 0.0f},     // a tube's wall
        {"brick_2x4", 0.0f, 0.95f, 0.0f},     // the outer wall
        {"brick_1x4", 1.0f, 0.0f, 0.0f},      // a pin
        {"brick_1x4", 0.5f, 0.0f, 1.075f},
        {"plate_1x1", 0.0f, 0.0f, 0.275f},
        {"tile_2x2", 0.5f, 0.5f, 0.275f},
        {"slope45_2x1", 0.0f, -0.5f, 0.523f},  // under the slope, parallel to it
        {"slope45_2x2", 0.5f, 0.5f, 1.075f},
        {"round_brick_1x1", 0.0f, 0.0f, 1.075f},
        {"round_brick_2x2", 0.35f, 0.0f, 0.0f},
        {"arch_1x4", 0.0f, 0.0f, 0.9f},  // the top of the opening
        {"arch_1x4", -1.5f, 0.0f, 0.275f},
        {"window_1x2x2", -0.5f, 0.0f, 0.275f},
        {"round_plate_1x1", 0.0f, 0.0f, 0.275f},
        {"round_plate_2x2", 0.35f, 0.0f, 0.0f},  // the tube
        {"hinge_2x2", 0.5f, 0.5f, 0.275f},
        {"wedge_plate_2x4_left", 1.0f, 0.0f, 0.0f},  // a closed underside
        {"wheel_2x1", 0.0f, 0.0f, 0.0f},             // the tread touches the ground
    };
    for (const auto& probe : probes) {
        SCOPED_TRACE(::testing::Message() << probe.id << " at " << probe.x << ", " << probe.z);
        auto hit = FirstHitFromBelow(Library().Find(probe.id)->mesh, probe.x, probe.z);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->first, probe.height, 0.01f);
        EXPECT_LT(hit->second, 0.0f) << "seen from below the surface must face down";
    }
}

TEST(BrickShapeLibrary, CollidersCoverTheBrick) {
    for (const auto& shape : Library().Shapes()) {
        SCOPED_TRACE(shape.id);
        ASSERT_FALSE(shape.colliders.empty());
        ASSERT_LE(shape.colliders.size(), 4u);
        BrickBox bounds = shape.mesh.Bounds();
        // The single box is held to the full footprint but only to BodyHeight at the top, so the
        // studs stick out of it.
        BrickBox all = shape.SimpleCollider();
        for (const auto& c : shape.colliders) {
            // The smallest side being positive proves that all three are.
            EXPECT_GT(std::min({c.size.x, c.size.y, c.size.z}), 0.0f);
            // Inside the visual bounds: a collider that reaches further would hold bricks apart.
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(c.Min(), bounds.Min() - 1e-4f)));
            EXPECT_TRUE(glm::all(glm::lessThanEqual(c.Max(), bounds.Max() + 1e-4f)));
        }
        EXPECT_NEAR(all.Min().x, bounds.Min().x, 1e-4f);
        EXPECT_NEAR(all.Max().x, bounds.Max().x, 1e-4f);
        EXPECT_NEAR(all.Min().z, bounds.Min().z, 1e-4f);
        EXPECT_NEAR(all.Max().z, bounds.Max().z, 1e-4f);
        EXPECT_NEAR(all.Min().y, 0.0f, 1e-4f);
        EXPECT_NEAR(all.Max().y, shape.BodyHeight(), 1e-4f);

        BrickBox pick = shape.pickingCollider;
        // The picking box must reach at least 0.05 past the visible mesh on all six sides, studs
        // included, so it is larger than the physical colliders.
        EXPECT_TRUE(glm::all(glm::lessThanEqual(pick.Min(), bounds.Min() - 0.05f)));
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(pick.Max(), bounds.Max() + 0.05f)));
        EXPECT_EQ(shape.connectDirection, glm::vec3(0, -1, 0));
    }
}

TEST(BrickShapeLibrary, InstructionRotationLooksDownOnAFrontCorner) {
    for (const auto& shape : Library().Shapes()) {
        SCOPED_TRACE(shape.id);
        glm::quat q = Engine::EulerToQuat(shape.instructionRotation);
        // The camera looks along +z: the top tilts towards it without rolling sideways.
        glm::vec3 up = q * glm::vec3(0, 1, 0);
        EXPECT_NEAR(up.x, 0.0f, 1e-4f);
        // Tilting the up vector towards a camera that looks along +z makes its z negative by the
        // sine of the angle; a tilt of 30 degrees would give -0.5.
        EXPECT_NEAR(up.z, -std::sin(glm::radians(BrickShapeLibrary::InstructionTilt)), 1e-4f);
        // Two sides show, neither edge on.
        int shown = 0;
        // Opposite sides turn to opposite z values, so at most one of each pair can count. A total
        // of 2 therefore means one side from each pair, and -0.3 rules out a side seen almost edge
        // on.
        for (glm::vec3 side : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)})
            if ((q * side).z < -0.3f) ++shown;
        EXPECT_EQ(shown, 2);
    }
    // A slope turns its face to the camera.
    const BrickShape* slope = Library().Find("slope45_2x2");
    // The vector is the slope's outward normal before rotation, halfway between up and the front
    // at -z.
    glm::vec3 face = Engine::EulerToQuat(slope->instructionRotation) * glm::normalize(glm::vec3(0, 1, -1));
    EXPECT_LT(face.z, -0.7f);
}

TEST(BrickShapeLibrary, PrintsCoverOneSurfaceUpright) {
    for (const auto& shape : Library().Shapes()) {
        SCOPED_TRACE(shape.id);
        const auto& m = shape.mesh;
        // The print surface's right and up directions, as a viewer facing it sees them.
        struct View {
            glm::vec3 facing, right, up;
        };
        const float d = std::sqrt(0.5f);
        // Stays all zero for a shape without a print surface; the facing check then passes for any
        // vertex, and the None branch below does the real check.
        View view{};
        if (shape.printSurface == BrickPrintSurface::Front) view = {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}};
        if (shape.printSurface == BrickPrintSurface::Top) view = {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
        // The factor d gives the diagonal vectors length 1, so the distances measured along up
        // below are true lengths on the slope.
        if (shape.printSurface == BrickPrintSurface::Slope) view = {{0, d, -d}, {1, 0, 0}, {0, d, d}};
        const auto& [facing, right, up] = view;
        std::vector<std::size_t> printed;
        for (std::size_t v = 0; v < m.uvs.size(); ++v) {
            // Exactly (0, 0) marks a bare vertex, hence the exact comparison. Prints use u from 0
            // to 1 and stud tops start near StudMarkU, so half a unit below it separates the two.
            if (m.uvs[v] == glm::vec2(0.0f) || m.uvs[v].x >= StudMarkU - 0.5f) continue;  // bare, or a stud's top
            printed.push_back(v);
            EXPECT_GE(glm::dot(m.normals[v], facing), -1e-5f) << "vertex " << v << " is printed but faces away";
            EXPECT_GE(m.uvs[v].x, -1e-4f);
            EXPECT_LE(m.uvs[v].x, 1.0f + 1e-4f);
            EXPECT_GE(m.uvs[v].y, -1e-4f);
            EXPECT_LE(m.uvs[v].y, 1.0f + 1e-4f);
        }
        if (shape.printSurface == BrickPrintSurface::None) {
            EXPECT_TRUE(printed.empty());
            continue;
        }
        ASSERT_FALSE(printed.empty());
        // The limits start inverted, at 1 and 0, so the first vertices pull them into place; the
        // checks then require the print to span nearly the full texture both ways.
        glm::vec2 lo{1}, hi{0};
        for (auto v : printed) lo = glm::min(lo, m.uvs[v]), hi = glm::max(hi, m.uvs[v]);
        EXPECT_LT(lo.x, 0.05f);
        EXPECT_LT(lo.y, 0.05f);
        EXPECT_GT(hi.x, 0.95f);
        EXPECT_GT(hi.y, 0.95f);
        // u grows to the viewer's right, v upwards: the print is neither mirrored nor upside down.
        for (auto a : printed)
            for (auto b : printed) {
                // This d is the offset between two vertices and hides the outer constant. Each
                // pair comes up in both orders, and only the order with a positive offset is
                // tested. Offsets up to 0.05 are ignored, since vertices level with each other may
                // share a coordinate.
                glm::vec3 d = m.positions[b] - m.positions[a];
                if (glm::dot(d, right) > 0.05f) {
                    EXPECT_GT(m.uvs[b].x, m.uvs[a].x);
                }
                if (glm::dot(d, up) > 0.05f) {
                    EXPECT_GT(m.uvs[b].y, m.uvs[a].y);
                }
            }
    }
}

TEST(BrickShapeLibrary, EveryStudTopCarriesTheMarkCoordinatesAndNothingElseDoes) {
    for (const auto& shape : Library().Shapes()) {
        SCOPED_TRACE(shape.id);
        const auto& m = shape.mesh;
        int marked = 0;
        for (std::size_t v = 0; v < m.uvs.size(); ++v) {
            if (m.uvs[v].x < StudMarkU - 0.5f) continue;
            ++marked;
            EXPECT_GT(m.normals[v].y, 0.999f) << "vertex " << v << " is marked but is not a stud's flat top";
            // Each top's disc sits inside its square of the cell: a symbol is never cut off.
            const glm::vec2 cell = m.uvs[v] - glm::vec2(StudMarkU, 0.0f);
            // The allowed area is the circle that just fits the unit cell: (1, 0.5) is 0.5 from
            // the centre and passes, while the corner (0, 0) is about 0.71 away and fails.
            EXPECT_LE(glm::length(cell - glm::vec2(0.5f)), 0.5f + 1e-4f);
        }
        // Three vertices are the fewest that can form a top, so a shape with 8 studs needs at
        // least 24 marked ones.
        if (shape.studCount == 0)
            EXPECT_EQ(marked, 0);
        else
            EXPECT_GE(marked, shape.studCount * 3) << "every stud needs a marked top";
    }
}

}  // namespace
}  // namespace Kestrum::Tests
