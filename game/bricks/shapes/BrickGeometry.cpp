/*
 * Builds the surfaces that bricks are assembled from: studs, a chamfered outer shell, a hollow
 * underside with its tubes or pins, and a profile extruded along z. The functions append faces to
 * the mesh builder they are given and hold no state of their own. Shell and underside are made to
 * fit together: the shell has no bottom, and the underside's rim closes it when both get the same
 * footprint and bevel. The builder's current print projection is shared state, so it is set just
 * before the printed face and replaced right after.
 */
#include "game/bricks/shapes/BrickGeometry.h"

#include <cmath>

namespace Kestrum::ApplicationState::GameState::Bricks::Shapes {

using namespace BrickUnits;

// Interpolates linearly between points sorted by ascending x and holds the end heights beyond
// them. At a vertical step the earlier point wins: (0, 1), (2, 1), (2, 3) gives 1 at x = 2.
float CeilingProfile::At(float x) const {
    if (points.empty()) return 0.0f;
    if (x <= points.front().x) return points.front().y;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const auto& a = points[i - 1];
        const auto& b = points[i];
        if (x <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : b.y;
    }
    return points.back().y;
}

void AddStud(BrickMeshBuilder& builder, const glm::vec2& center, float y, const BrickDetail& detail, bool closedBase) {
    float shoulder = y + StudHeight - StudBevel;
    float top = y + StudHeight;
    builder.AddRoundSide(center, StudRadius, StudRadius, y, shoulder, detail.studSegments, false);
    builder.AddRoundSide(center, StudRadius, StudRadius - StudBevel, shoulder, top, detail.studSegments, false);
    // The flat top carries the mark coordinates, the square around it spanning the mark's cell.
    const std::optional<PrintProjection> print = builder.Print();
    // The projection maps the square around the disc: 0.5 / r over a width of 2r comes to exactly
    // 1. The caller's projection, saved above, is put back once the disc is added, so adding studs
    // does not lose it.
    const float r = StudRadius - StudBevel;
    builder.SetPrint(PrintProjection{
        {center.x - r, top, center.y - r}, {0.5f / r, 0.0f, 0.0f}, {0.0f, 0.0f, 0.5f / r}, {StudMarkU, 0.0f}});
    builder.AddDisc(center, r, top, detail.studSegments, true);
    builder.SetPrint(print);
    if (closedBase) builder.AddDisc(center, StudRadius, y, detail.studSegments, false);
}

void AddStudGrid(BrickMeshBuilder& builder, const FootprintRect& rect, float y, const BrickDetail& detail,
                 bool closedBase) {
    // One stud per unit cell, starting half a unit in: a side from 0 to 2 gets centres at 0.5 and
    // 1.5.
    for (float x = rect.x0 + 0.5f; x < rect.x1; x += 1.0f)
        for (float z = rect.z0 + 0.5f; z < rect.z1; z += 1.0f) AddStud(builder, {x, z}, y, detail, closedBase);
}

// Leaves the bottom open and the builder without a print. The bevel must be less than the height
// and less than half of either side, or the flat faces vanish and the print scales divide by zero
// or turn negative.
void AddBevelledBoxShell(BrickMeshBuilder& builder, const FootprintRect& r, float height, float bevel,
                         BrickPrintSurface print) {
    const float b = bevel;
    const float h = height;
    const float hb = height - bevel;
    // Components of unit normals that lean equally along two axes (about 0.707) and three axes
    // (about 0.577), for the chamfers and the corner triangles.
    const float d = 1.0f / std::sqrt(2.0f);
    const float c = 1.0f / std::sqrt(3.0f);

    // Sides. A print covers the flat of its face, inside the chamfers.
    if (print == BrickPrintSurface::Front)
        builder.SetPrint(PrintProjection{
            {r.x0 + b, 0.0f, r.z0}, {1.0f / (r.x1 - r.x0 - 2.0f * b), 0.0f, 0.0f}, {0.0f, 1.0f / hb, 0.0f}});
    builder.AddQuad({r.x0 + b, 0, r.z0}, {r.x1 - b, 0, r.z0}, {r.x1 - b, hb, r.z0}, {r.x0 + b, hb, r.z0}, {0, 0, -1});
    builder.SetPrint(std::nullopt);
    builder.AddQuad({r.x0 + b, 0, r.z1}, {r.x1 - b, 0, r.z1}, {r.x1 - b, hb, r.z1}, {r.x0 + b, hb, r.z1}, {0, 0, 1});
    builder.AddQuad({r.x0, 0, r.z0 + b}, {r.x0, 0, r.z1 - b}, {r.x0, hb, r.z1 - b}, {r.x0, hb, r.z0 + b}, {-1, 0, 0});
    builder.AddQuad({r.x1, 0, r.z0 + b}, {r.x1, 0, r.z1 - b}, {r.x1, hb, r.z1 - b}, {r.x1, hb, r.z0 + b}, {1, 0, 0});
    // Top.
    if (print == BrickPrintSurface::Top)
        builder.SetPrint(PrintProjection{{r.x0 + b, h, r.z0 + b},
                                         {1.0f / (r.x1 - r.x0 - 2.0f * b), 0.0f, 0.0f},
                                         {0.0f, 0.0f, 1.0f / (r.z1 - r.z0 - 2.0f * b)}});
    builder.AddQuad({r.x0 + b, h, r.z0 + b}, {r.x1 - b, h, r.z0 + b}, {r.x1 - b, h, r.z1 - b}, {r.x0 + b, h, r.z1 - b},
                    {0, 1, 0});
    builder.SetPrint(std::nullopt);
    // Without a bevel the five faces already meet at their edges, and the chamfers would have no
    // area.
    if (b <= 0.0f) return;

    // Vertical chamfers, corner by corner: (x, z) of the corner and which way it faces.
    struct Corner {
        float x, z, sx, sz;
    };
    const Corner corners[] = {{r.x0, r.z0, -1, -1}, {r.x1, r.z0, 1, -1}, {r.x1, r.z1, 1, 1}, {r.x0, r.z1, -1, 1}};
    for (const auto& k : corners) {
        // Subtracting the sign times b moves inward from any corner. At (x1, z0) the sign of x is
        // 1, giving x1 - b, exactly where the front side stops, so the faces share their corners
        // without gaps.
        glm::vec3 frontOrBack{k.x - k.sx * b, 0, k.z};  // where the z-facing side ends
        glm::vec3 leftOrRight{k.x, 0, k.z - k.sz * b};  // where the x-facing side ends
        builder.AddQuad(frontOrBack, leftOrRight, leftOrRight + glm::vec3(0, hb, 0), frontOrBack + glm::vec3(0, hb, 0),
                        {k.sx * d, 0, k.sz * d});
        // Where the three chamfers meet.
        builder.AddPolygon(
            {frontOrBack + glm::vec3(0, hb, 0), leftOrRight + glm::vec3(0, hb, 0), {k.x - k.sx * b, h, k.z - k.sz * b}},
            {k.sx * c, c, k.sz * c});
    }
    // Top chamfers.
    builder.AddQuad({r.x0 + b, hb, r.z0}, {r.x1 - b, hb, r.z0}, {r.x1 - b, h, r.z0 + b}, {r.x0 + b, h, r.z0 + b},
                    {0, d, -d});
    builder.AddQuad({r.x0 + b, hb, r.z1}, {r.x1 - b, hb, r.z1}, {r.x1 - b, h, r.z1 - b}, {r.x0 + b, h, r.z1 - b},
                    {0, d, d});
    builder.AddQuad({r.x0, hb, r.z0 + b}, {r.x0, hb, r.z1 - b}, {r.x0 + b, h, r.z1 - b}, {r.x0 + b, h, r.z0 + b},
                    {-d, d, 0});
    builder.AddQuad({r.x1, hb, r.z0 + b}, {r.x1, hb, r.z1 - b}, {r.x1 - b, h, r.z1 - b}, {r.x1 - b, h, r.z0 + b},
                    {d, d, 0});
}

// The ceiling's points should run from the inner wall at low x to the one at high x. Ceiling
// strips and the walls along x exist only between points, while the two end walls take their
// height from the profile's clamped ends.
void AddHollowUnderside(BrickMeshBuilder& builder, const FootprintRect& o, float outerBevel,
                        const CeilingProfile& ceiling, const BrickDetail& detail) {
    const float b = outerBevel;
    const FootprintRect i = o.Inset(WallThickness);
    const glm::vec3 down{0, -1, 0};

    // The rim: a trapezoid per side, a triangle across each chamfered corner.
    builder.AddQuad({o.x0 + b, 0, o.z0}, {o.x1 - b, 0, o.z0}, {i.x1, 0, i.z0}, {i.x0, 0, i.z0}, down);
    builder.AddQuad({o.x0 + b, 0, o.z1}, {o.x1 - b, 0, o.z1}, {i.x1, 0, i.z1}, {i.x0, 0, i.z1}, down);
    builder.AddQuad({o.x0, 0, o.z0 + b}, {o.x0, 0, o.z1 - b}, {i.x0, 0, i.z1}, {i.x0, 0, i.z0}, down);
    builder.AddQuad({o.x1, 0, o.z0 + b}, {o.x1, 0, o.z1 - b}, {i.x1, 0, i.z1}, {i.x1, 0, i.z0}, down);
    // The outer edges of the rim stop b short of each corner while the inner ones run the full
    // length, so a triangle is left to fill at each corner.
    if (b > 0.0f) {
        builder.AddPolygon({{o.x0 + b, 0, o.z0}, {o.x0, 0, o.z0 + b}, {i.x0, 0, i.z0}}, down);
        builder.AddPolygon({{o.x1 - b, 0, o.z0}, {o.x1, 0, o.z0 + b}, {i.x1, 0, i.z0}}, down);
        builder.AddPolygon({{o.x1 - b, 0, o.z1}, {o.x1, 0, o.z1 - b}, {i.x1, 0, i.z1}}, down);
        builder.AddPolygon({{o.x0 + b, 0, o.z1}, {o.x0, 0, o.z1 - b}, {i.x0, 0, i.z1}}, down);
    }

    // Inner walls facing into the hollow, and the ceiling piece by piece along x.
    float left = ceiling.At(i.x0);
    float right = ceiling.At(i.x1);
    builder.AddQuad({i.x0, 0, i.z0}, {i.x0, 0, i.z1}, {i.x0, left, i.z1}, {i.x0, left, i.z0}, {1, 0, 0});
    builder.AddQuad({i.x1, 0, i.z0}, {i.x1, 0, i.z1}, {i.x1, right, i.z1}, {i.x1, right, i.z0}, {-1, 0, 0});
    for (std::size_t k = 1; k < ceiling.points.size(); ++k) {
        glm::vec2 a = ceiling.points[k - 1];
        glm::vec2 c = ceiling.points[k];
        builder.AddQuad({a.x, 0, i.z0}, {c.x, 0, i.z0}, {c.x, c.y, i.z0}, {a.x, a.y, i.z0}, {0, 0, 1});
        builder.AddQuad({a.x, 0, i.z1}, {c.x, 0, i.z1}, {c.x, c.y, i.z1}, {a.x, a.y, i.z1}, {0, 0, -1});
        glm::vec2 along = c - a;
        // The edge direction turned a quarter gives a normal pointing down for ascending x: along
        // (1, 0) it is (0, -1). A profile listed the other way round would face up into the brick.
        builder.AddQuad({a.x, a.y, i.z0}, {c.x, c.y, i.z0}, {c.x, c.y, i.z1}, {a.x, a.y, i.z1},
                        {along.y, -along.x, 0.0f});
    }

    // Tubes between the studs of bricks two or more wide both ways; pins in a row of one.
    HeightField top = [&ceiling](float x, float) { return ceiling.At(x); };
    // Rounded to whole studs, so a footprint slightly under its nominal size still counts fully:
    // 1.98 becomes 2. The height function above refers to `ceiling` and is passed by address, so
    // both have to live through the calls below.
    int width = static_cast<int>(std::lround(o.x1 - o.x0));
    int depth = static_cast<int>(std::lround(o.z1 - o.z0));
    if (width >= 2 && depth >= 2) {
        for (int ix = 1; ix < width; ++ix)
            for (int iz = 1; iz < depth; ++iz) {
                // Whole-unit offsets fall where four stud cells meet. A 2 by 4 footprint gets 1 *
                // 3 = 3 tubes.
                glm::vec2 c{o.x0 + static_cast<float>(ix), o.z0 + static_cast<float>(iz)};
                builder.AddRoundSide(c, TubeOuterRadius, TubeOuterRadius, 0.0f, 1.0f, detail.tubeSegments, false, 0.0f,
                                     360.0f, &top);
                builder.AddRoundSide(c, TubeInnerRadius, TubeInnerRadius, 0.0f, 1.0f, detail.tubeSegments, true, 0.0f,
                                     360.0f, &top);
                builder.AddAnnulus(c, TubeOuterRadius, TubeInnerRadius, 0.0f, detail.tubeSegments, false);
            }
    } else if (width >= 2 || depth >= 2) {
        // A 1 by 4 row gets 3 pins, centred across the narrow side; a 1 by 1 footprint gets
        // neither pins nor tubes. Pins are solid, so a full disc closes them where a tube needs a
        // ring.
        int count = std::max(width, depth);
        for (int k = 1; k < count; ++k) {
            glm::vec2 c = width >= 2 ? glm::vec2{o.x0 + static_cast<float>(k), (o.z0 + o.z1) * 0.5f}
                                     : glm::vec2{(o.x0 + o.x1) * 0.5f, o.z0 + static_cast<float>(k)};
            builder.AddRoundSide(c, PinRadius, PinRadius, 0.0f, 1.0f, detail.pinSegments, false, 0.0f, 360.0f, &top);
            builder.AddDisc(c, PinRadius, 0.0f, detail.pinSegments, false);
        }
    }
}

// Expects a convex profile of at least three points and z0 below z1. The points may wind either
// way, since each side's normal is checked against the centre. `printEdge` is the index of an
// edge's first point; a negative value matches no edge.
void AddProfilePrism(BrickMeshBuilder& builder, std::span<const glm::vec2> profile, float z0, float z1, bool openBottom,
                     int printEdge) {
    glm::vec2 centroid{0.0f};
    for (const auto& p : profile) centroid += p;
    centroid /= static_cast<float>(profile.size());

    std::vector<glm::vec3> cap;
    cap.reserve(profile.size());
    for (const auto& p : profile) cap.emplace_back(p.x, p.y, z0);
    builder.AddPolygon(cap, {0, 0, -1});
    for (auto& p : cap) p.z = z1;
    builder.AddPolygon(cap, {0, 0, 1});

    for (std::size_t k = 0; k < profile.size(); ++k) {
        glm::vec2 a = profile[k];
        glm::vec2 c = profile[(k + 1) % profile.size()];
        // Drops only edges lying exactly at y = 0, leaving the bottom free for a hollow underside.
        // Such an edge gets no print either.
        if (openBottom && a.y == 0.0f && c.y == 0.0f) continue;
        glm::vec2 along = c - a;
        glm::vec2 normal{along.y, -along.x};
        // An outward normal points away from the centre. For a unit square, the bottom edge walked
        // right gives (0, -1) and is kept; walked left it gives (0, 1) and is flipped.
        if (glm::dot(normal, (a + c) * 0.5f - centroid) < 0.0f) normal = -normal;
        if (static_cast<int>(k) == printEdge) {
            // Seen from the front of the face, right runs along z by the sign of the normal's x
            // and up runs along the edge towards its higher end.
            glm::vec2 low = a.y <= c.y ? a : c;
            glm::vec2 edge = (a.y <= c.y ? c : a) - low;
            float side = normal.x < 0.0f ? -1.0f : 1.0f;
            // Starting at z1 with a negative step, or at z0 with a positive one, makes the
            // horizontal coordinate run from 0 to 1 either way. Dividing the edge by its squared
            // length does the same upwards: for (3, 4) the far end gives 25 / 25 = 1.
            builder.SetPrint(PrintProjection{{low.x, low.y, side < 0.0f ? z1 : z0},
                                             {0.0f, 0.0f, side / (z1 - z0)},
                                             glm::vec3(edge, 0.0f) / glm::dot(edge, edge)});
        }
        builder.AddQuad({a.x, a.y, z0}, {c.x, c.y, z0}, {c.x, c.y, z1}, {a.x, a.y, z1}, {normal.x, normal.y, 0.0f});
        // Cleared after each side so that the print stays on the chosen edge alone.
        builder.SetPrint(std::nullopt);
    }
}

}  // namespace Kestrum::ApplicationState::GameState::Bricks::Shapes
