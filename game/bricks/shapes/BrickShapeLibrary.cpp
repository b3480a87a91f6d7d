#include "game/bricks/shapes/BrickShapeLibrary.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/scene/Transform.h"

namespace Kestrum::ApplicationState::GameState::Bricks::Shapes {

using namespace BrickUnits;

float BrickShape::BodyHeight() const { return static_cast<float>(heightInPlates) * PlateHeight; }

BrickBox BrickShape::SimpleCollider() const {
    if (colliders.empty()) return {};
    BrickBox box = colliders.front();
    for (const auto& c : colliders) box = box.Union(c);
    return box;
}

namespace {

constexpr float RoundBevel = 0.04f;

FootprintRect CenteredRect(int width, int depth) {
    float hx = static_cast<float>(width) * 0.5f;
    float hz = static_cast<float>(depth) * 0.5f;
    return {-hx, -hz, hx, hz};
}

BrickBox Box(const FootprintRect& r, float y0, float y1) {
    return BrickBox::FromMinMax({r.x0, y0, r.z0}, {r.x1, y1, r.z1});
}

/// A flat ceiling across the inner walls of a hollow under `rect`.
CeilingProfile FlatCeiling(const FootprintRect& rect, float y) {
    FootprintRect inner = rect.Inset(WallThickness);
    return {{{inner.x0, y}, {inner.x1, y}}};
}

/// Spin about the brick's own vertical first, then look down on it.
glm::vec3 ThreeQuarterView(float yaw) {
    glm::quat spin = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
    glm::quat tilt = glm::angleAxis(glm::radians(-BrickShapeLibrary::InstructionTilt), glm::vec3(1, 0, 0));
    return Engine::QuatToEuler(tilt * spin);
}

/// The front (-z) leads: it carries the print, a slope's face, an arch's opening. Long bricks
/// keep their long front more square to the camera than square ones.
float DefaultYaw(const glm::ivec2& footprint) {
    if (footprint.y > footprint.x) return 60.0f;
    if (footprint.x > footprint.y) return 30.0f;
    return 40.0f;
}

/// Shapes whose section is easiest to build across x are built facing -x, then turned a quarter
/// about y so that they face the front: (x, y, z) becomes (-z, y, x).
void TurnToFront(BrickShape& shape) {
    auto turn = [](const glm::vec3& v) { return glm::vec3(-v.z, v.y, v.x); };
    for (auto& p : shape.mesh.positions) p = turn(p);
    for (auto& n : shape.mesh.normals) n = turn(n);
    for (auto& box : shape.colliders) {
        box.center = turn(box.center);
        box.size = {box.size.z, box.size.y, box.size.x};
    }
}

BrickShape Begin(std::string id, std::string name, BrickShapeFamily family, glm::ivec2 footprint, int heightInPlates,
                 BrickPrintSurface print) {
    BrickShape shape;
    shape.id = std::move(id);
    shape.name = std::move(name);
    shape.family = family;
    shape.footprint = footprint;
    shape.heightInPlates = heightInPlates;
    shape.printSurface = print;
    shape.instructionRotation = ThreeQuarterView(DefaultYaw(footprint));
    return shape;
}

/// Closes the stud range and derives the picking collider from what was built.
void Finish(BrickShape& shape, BrickMeshBuilder& builder, int studCount) {
    shape.studCount = studCount;
    if (studCount > 0) builder.EndSubMesh();
    shape.pickingCollider = shape.mesh.Bounds().Expanded(BrickShapeLibrary::PickingMargin);
}

std::string FootprintText(int depth, int width) { return std::to_string(depth) + "x" + std::to_string(width); }

BrickShape MakeBox(BrickShapeFamily family, int depth, int width, const BrickDetail& detail) {
    bool brick = family == BrickShapeFamily::Brick;
    bool tile = family == BrickShapeFamily::Tile;
    std::string size = FootprintText(depth, width);
    std::string id = (brick ? "brick_" : tile ? "tile_" : "plate_") + size;
    std::string name = (brick ? "Brick" : tile ? "Tile" : "Plate") + size;
    auto print = tile ? BrickPrintSurface::Top : BrickPrintSurface::Front;
    BrickShape shape = Begin(id, name, family, {width, depth}, brick ? 3 : 1, print);
    BrickMeshBuilder builder(shape.mesh);
    FootprintRect rect = CenteredRect(width, depth);
    float height = shape.BodyHeight();
    AddBevelledBoxShell(builder, rect, height, EdgeBevel, print);
    AddHollowUnderside(builder, rect, EdgeBevel, FlatCeiling(rect, height - TopThickness), detail);
    builder.EndSubMesh();
    if (!tile) AddStudGrid(builder, rect, height, detail);
    shape.colliders = {Box(rect, 0.0f, height)};
    Finish(shape, builder, tile ? 0 : width * depth);
    return shape;
}

/// A 45-degree slope two studs deep, falling towards the front, one row of studs at the back.
BrickShape MakeSlope(int width, const BrickDetail& detail) {
    BrickShape shape = Begin("slope45_2x" + std::to_string(width), "Slope45_2x" + std::to_string(width),
                             BrickShapeFamily::Slope, {width, 2}, 3, BrickPrintSurface::Slope);
    BrickMeshBuilder builder(shape.mesh);
    FootprintRect rect = CenteredRect(2, width);  // built facing -x
    const float h = BrickHeight;
    const float lip = h - 1.0f;  // one unit of run for one unit of fall
    const glm::vec2 profile[] = {{-1, 0}, {1, 0}, {1, h}, {0, h}, {-1, lip}};
    AddProfilePrism(builder, profile, rect.z0, rect.z1, true, 3);

    // Under the slope the ceiling runs parallel to it, a top's thickness in.
    FootprintRect inner = rect.Inset(WallThickness);
    float ceiling = h - TopThickness;
    float offset = lip + 1.0f - TopThickness * std::sqrt(2.0f);  // inner slope: y = x + offset
    float meet = ceiling - offset;
    AddHollowUnderside(builder, rect, 0.0f,
                       CeilingProfile{{{inner.x0, inner.x0 + offset}, {meet, ceiling}, {inner.x1, ceiling}}}, detail);
    builder.EndSubMesh();
    AddStudGrid(builder, {0.0f, rect.z0, 1.0f, rect.z1}, h, detail);
    shape.colliders = {BrickBox::FromMinMax({0, 0, rect.z0}, {1, h, rect.z1}),
                       BrickBox::FromMinMax({-0.5f, 0, rect.z0}, {0, lip + 0.75f, rect.z1}),
                       BrickBox::FromMinMax({-1, 0, rect.z0}, {-0.5f, lip + 0.25f, rect.z1})};
    TurnToFront(shape);
    Finish(shape, builder, width);
    return shape;
}

/// The slope turned over: a full top of studs, the underside falling back at 45 degrees.
BrickShape MakeInvertedSlope(int width, const BrickDetail& detail) {
    BrickShape shape =
        Begin("slope45_inverted_2x" + std::to_string(width), "Slope45Inverted_2x" + std::to_string(width),
              BrickShapeFamily::InvertedSlope, {width, 2}, 3, BrickPrintSurface::None);
    BrickMeshBuilder builder(shape.mesh);
    FootprintRect rect = CenteredRect(2, width);  // built facing -x
    const float h = BrickHeight;
    const float lip = 0.2f;
    const glm::vec2 profile[] = {{0, 0}, {1, 0}, {1, h}, {-1, h}, {-1, h - lip}};
    AddProfilePrism(builder, profile, rect.z0, rect.z1, true);
    FootprintRect back{0.0f, rect.z0, 1.0f, rect.z1};
    AddHollowUnderside(builder, back, 0.0f, FlatCeiling(back, h - TopThickness), detail);
    builder.EndSubMesh();
    AddStudGrid(builder, rect, h, detail);
    shape.colliders = {BrickBox::FromMinMax({0, 0, rect.z0}, {1, h, rect.z1}),
                       BrickBox::FromMinMax({-0.5f, 0.25f, rect.z0}, {0, h, rect.z1}),
                       BrickBox::FromMinMax({-1, 0.75f, rect.z0}, {-0.5f, h, rect.z1})};
    TurnToFront(shape);
    Finish(shape, builder, 2 * width);
    return shape;
}

/// A round body: the side (the front half carries the print), a chamfered top and a hollow with
/// a wall's thickness all round.
void AddRoundBody(BrickMeshBuilder& builder, float radius, float height, int segments, bool printFront) {
    const glm::vec2 c{0.0f, 0.0f};
    float shoulder = height - RoundBevel;
    if (printFront) builder.SetPrint(PrintProjection{{-radius, 0, 0}, {0.5f / radius, 0, 0}, {0, 1.0f / height, 0}});
    builder.AddRoundSide(c, radius, radius, 0.0f, shoulder, segments / 2, false, 180.0f, 360.0f);
    builder.SetPrint(std::nullopt);
    builder.AddRoundSide(c, radius, radius, 0.0f, shoulder, segments / 2, false, 0.0f, 180.0f);
    builder.AddRoundSide(c, radius, radius - RoundBevel, shoulder, height, segments, false);
    builder.AddDisc(c, radius - RoundBevel, height, segments, true);

    float inner = radius - WallThickness;
    float ceiling = height - TopThickness;
    builder.AddAnnulus(c, radius, inner, 0.0f, segments, false);
    builder.AddRoundSide(c, inner, inner, 0.0f, ceiling, segments, true);
    builder.AddDisc(c, inner, ceiling, segments, false);
}

/// A round brick or, `plates` 1, a round plate.
BrickShape MakeRound(int size, int plates, const BrickDetail& detail) {
    std::string text = FootprintText(size, size);
    const bool plate = plates < 3;
    BrickShape shape = Begin((plate ? "round_plate_" : "round_brick_") + text,
                             (plate ? "RoundPlate" : "RoundBrick") + text, BrickShapeFamily::Round, {size, size},
                             plates, plate ? BrickPrintSurface::None : BrickPrintSurface::Front);
    BrickMeshBuilder builder(shape.mesh);
    const float height = shape.BodyHeight();
    float radius = static_cast<float>(size) * 0.5f;
    AddRoundBody(builder, radius, height, size == 1 ? 24 : 32, !plate);
    if (size >= 2) {
        builder.AddRoundSide({0, 0}, TubeOuterRadius, TubeOuterRadius, 0.0f, height - TopThickness, detail.tubeSegments,
                             false);
        builder.AddRoundSide({0, 0}, TubeInnerRadius, TubeInnerRadius, 0.0f, height - TopThickness, detail.tubeSegments,
                             true);
        builder.AddAnnulus({0, 0}, TubeOuterRadius, TubeInnerRadius, 0.0f, detail.tubeSegments, false);
    }
    builder.EndSubMesh();
    FootprintRect rect = CenteredRect(size, size);
    // On a 2x2 the studs reach just past the rounded edge: close them underneath.
    AddStudGrid(builder, rect, height, detail, size >= 2);
    if (size == 1) {
        shape.colliders = {Box(rect, 0.0f, height)};
    } else {
        // Two crossed boxes hold the whole disc and stick out less than one square would.
        float a = radius * std::sqrt(0.5f);
        shape.colliders = {BrickBox::FromMinMax({-radius, 0, -a}, {radius, height, a}),
                           BrickBox::FromMinMax({-a, 0, -radius}, {a, height, radius})};
    }
    Finish(shape, builder, size * size);
    return shape;
}

/// A cone on a short round foot, a stud on its narrow top.
BrickShape MakeCone(const BrickDetail& detail) {
    BrickShape shape = Begin("cone_1x1", "Cone1x1", BrickShapeFamily::Cone, {1, 1}, 3, BrickPrintSurface::None);
    BrickMeshBuilder builder(shape.mesh);
    const glm::vec2 c{0.0f, 0.0f};
    const int segments = 24;
    const float radius = 0.5f;
    const float foot = 0.1f;
    const float topRadius = 0.34f;
    builder.AddRoundSide(c, radius, radius, 0.0f, foot, segments, false);
    builder.AddRoundSide(c, radius, topRadius, foot, BrickHeight, segments, false);
    builder.AddAnnulus(c, topRadius, StudRadius, BrickHeight, segments, true);
    const float hole = 0.3f;
    const float holeTop = 0.6f;
    builder.AddAnnulus(c, radius, hole, 0.0f, segments, false);
    builder.AddRoundSide(c, hole, hole, 0.0f, holeTop, segments, true);
    builder.AddDisc(c, hole, holeTop, segments, false);
    builder.EndSubMesh();
    AddStud(builder, c, BrickHeight, detail);
    shape.colliders = {BrickBox::FromMinMax({-radius, 0, -radius}, {radius, 0.6f, radius}),
                       BrickBox::FromMinMax({-0.42f, 0.6f, -0.42f}, {0.42f, BrickHeight, 0.42f})};
    Finish(shape, builder, 1);
    return shape;
}

/// One stud deep, four wide, a half-ellipse opening from front to back between two posts.
BrickShape MakeArch(const BrickDetail& detail) {
    BrickShape shape = Begin("arch_1x4", "Arch1x4", BrickShapeFamily::Arch, {4, 1}, 3, BrickPrintSurface::None);
    BrickMeshBuilder builder(shape.mesh);
    const FootprintRect r = CenteredRect(1, 4);  // built facing -x
    const float h = BrickHeight;
    const float span = 1.0f;  // half the opening's width
    const float rise = 0.9f;
    const int segments = 16;

    builder.AddQuad({r.x0, h, r.z0}, {r.x1, h, r.z0}, {r.x1, h, r.z1}, {r.x0, h, r.z1}, {0, 1, 0});
    builder.AddQuad({r.x0, 0, r.z0}, {r.x1, 0, r.z0}, {r.x1, h, r.z0}, {r.x0, h, r.z0}, {0, 0, -1});
    builder.AddQuad({r.x0, 0, r.z1}, {r.x1, 0, r.z1}, {r.x1, h, r.z1}, {r.x0, h, r.z1}, {0, 0, 1});

    auto archPoint = [&](int k) {
        float phi = glm::pi<float>() * (1.0f - static_cast<float>(k) / static_cast<float>(segments));
        return glm::vec2(span * std::cos(phi), rise * std::sin(phi));  // (z, y)
    };
    for (float x : {r.x0, r.x1}) {
        glm::vec3 n{x < 0.0f ? -1.0f : 1.0f, 0, 0};
        builder.AddQuad({x, 0, r.z0}, {x, 0, -span}, {x, h, -span}, {x, h, r.z0}, n);
        builder.AddQuad({x, 0, span}, {x, 0, r.z1}, {x, h, r.z1}, {x, h, span}, n);
        for (int k = 0; k < segments; ++k) {
            glm::vec2 a = archPoint(k);
            glm::vec2 b = archPoint(k + 1);
            builder.AddQuad({x, a.y, a.x}, {x, b.y, b.x}, {x, h, b.x}, {x, h, a.x}, n);
        }
    }
    // The underside of the arch, smooth, facing into the opening.
    std::uint32_t previousLeft = 0;
    std::uint32_t previousRight = 0;
    for (int k = 0; k <= segments; ++k) {
        glm::vec2 p = archPoint(k);
        glm::vec2 outward{p.x / (span * span), p.y / (rise * rise)};
        glm::vec3 normal{0.0f, -outward.y, -outward.x};
        std::uint32_t left = builder.AddVertex({r.x0, p.y, p.x}, normal);
        std::uint32_t right = builder.AddVertex({r.x1, p.y, p.x}, normal);
        if (k > 0) {
            builder.AddTriangle(previousLeft, previousRight, right);
            builder.AddTriangle(previousLeft, right, left);
        }
        previousLeft = left;
        previousRight = right;
    }
    // Each post is hollow from below, a plate deep.
    for (const FootprintRect& post : {FootprintRect{r.x0, r.z0, r.x1, -span}, FootprintRect{r.x0, span, r.x1, r.z1}})
        AddHollowUnderside(builder, post, 0.0f, FlatCeiling(post, PlateHeight - TopThickness), detail);
    builder.EndSubMesh();
    AddStudGrid(builder, r, h, detail);
    shape.colliders = {BrickBox::FromMinMax({r.x0, 0, r.z0}, {r.x1, h, -span}),
                       BrickBox::FromMinMax({r.x0, 0, span}, {r.x1, h, r.z1}),
                       BrickBox::FromMinMax({r.x0, rise, -span}, {r.x1, h, span})};
    TurnToFront(shape);
    Finish(shape, builder, 4);
    return shape;
}

/// A window frame one stud deep, two wide and two bricks tall, open from front to back.
BrickShape MakeWindow(const BrickDetail& detail) {
    BrickShape shape =
        Begin("window_1x2x2", "Window1x2x2", BrickShapeFamily::Window, {2, 1}, 6, BrickPrintSurface::None);
    BrickMeshBuilder builder(shape.mesh);
    const FootprintRect r = CenteredRect(1, 2);  // built facing -x
    const float h = shape.BodyHeight();
    const float sill = PlateHeight;
    const float lintel = h - 0.2f;
    const float jamb = 0.2f;
    const float o0 = r.z0 + jamb;  // the opening's sides
    const float o1 = r.z1 - jamb;

    builder.AddQuad({r.x0, h, r.z0}, {r.x1, h, r.z0}, {r.x1, h, r.z1}, {r.x0, h, r.z1}, {0, 1, 0});
    builder.AddQuad({r.x0, 0, r.z0}, {r.x1, 0, r.z0}, {r.x1, h, r.z0}, {r.x0, h, r.z0}, {0, 0, -1});
    builder.AddQuad({r.x0, 0, r.z1}, {r.x1, 0, r.z1}, {r.x1, h, r.z1}, {r.x0, h, r.z1}, {0, 0, 1});
    for (float x : {r.x0, r.x1}) {
        glm::vec3 n{x < 0.0f ? -1.0f : 1.0f, 0, 0};
        builder.AddQuad({x, 0, r.z0}, {x, 0, o0}, {x, h, o0}, {x, h, r.z0}, n);
        builder.AddQuad({x, 0, o1}, {x, 0, r.z1}, {x, h, r.z1}, {x, h, o1}, n);
        builder.AddQuad({x, 0, o0}, {x, 0, o1}, {x, sill, o1}, {x, sill, o0}, n);
        builder.AddQuad({x, lintel, o0}, {x, lintel, o1}, {x, h, o1}, {x, h, o0}, n);
    }
    // The reveal of the opening.
    builder.AddQuad({r.x0, sill, o0}, {r.x1, sill, o0}, {r.x1, sill, o1}, {r.x0, sill, o1}, {0, 1, 0});
    builder.AddQuad({r.x0, lintel, o0}, {r.x1, lintel, o0}, {r.x1, lintel, o1}, {r.x0, lintel, o1}, {0, -1, 0});
    builder.AddQuad({r.x0, sill, o0}, {r.x1, sill, o0}, {r.x1, lintel, o0}, {r.x0, lintel, o0}, {0, 0, 1});
    builder.AddQuad({r.x0, sill, o1}, {r.x1, sill, o1}, {r.x1, lintel, o1}, {r.x0, lintel, o1}, {0, 0, -1});
    AddHollowUnderside(builder, r, 0.0f, FlatCeiling(r, sill - TopThickness), detail);
    builder.EndSubMesh();
    AddStudGrid(builder, r, h, detail);
    shape.colliders = {BrickBox::FromMinMax({r.x0, 0, r.z0}, {r.x1, sill, r.z1}),
                       BrickBox::FromMinMax({r.x0, lintel, r.z0}, {r.x1, h, r.z1}),
                       BrickBox::FromMinMax({r.x0, sill, r.z0}, {r.x1, lintel, o0}),
                       BrickBox::FromMinMax({r.x0, sill, o1}, {r.x1, lintel, r.z1})};
    TurnToFront(shape);
    Finish(shape, builder, 2);
    return shape;
}

/// A plate two deep and four wide whose front corner on one side is cut off along a diagonal:
/// wings, bows and roofs that narrow. `left` cuts the left end (-x), else the right.
BrickShape MakeWedgePlate(bool left, const BrickDetail& detail) {
    const std::string side = left ? "left" : "right";
    BrickShape shape = Begin("wedge_plate_2x4_" + side, left ? "WedgePlate2x4Left" : "WedgePlate2x4Right",
                             BrickShapeFamily::Wedge, {4, 2}, 1, BrickPrintSurface::None);
    BrickMeshBuilder builder(shape.mesh);
    const float m = left ? 1.0f : -1.0f;  // mirrors x for the right-hand wedge
    const float h = shape.BodyHeight();
    // The plan, around the outline: the back edge is whole, the front is half as long.
    const glm::vec2 plan[] = {{-2.0f * m, 1.0f}, {2.0f * m, 1.0f}, {2.0f * m, -1.0f}, {0.0f, -1.0f}};
    std::vector<glm::vec3> top, bottom;
    for (const glm::vec2& p : plan) {
        top.push_back({p.x, h, p.y});
        bottom.push_back({p.x, 0.0f, p.y});
    }
    builder.AddPolygon(top, {0, 1, 0});
    builder.AddPolygon(bottom, {0, -1, 0});
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec2 a = plan[i], b = plan[(i + 1) % 4];
        const glm::vec2 along = glm::normalize(b - a);
        glm::vec3 out{along.y, 0.0f, -along.x};
        // Outwards is away from the plan's centre, whichever way round the mirror turned it.
        if (glm::dot(glm::vec2(out.x, out.z), (a + b) * 0.5f - glm::vec2(0.5f * m, 0.25f)) < 0.0f) out = -out;
        builder.AddQuad({a.x, 0, a.y}, {b.x, 0, b.y}, {b.x, h, b.y}, {a.x, h, a.y}, out);
    }
    builder.EndSubMesh();
    // Studs on the cells the cut leaves whole.
    const glm::vec2 studs[] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {1.5f, 0.5f}, {0.5f, -0.5f}, {1.5f, -0.5f}};
    for (const glm::vec2& stud : studs) AddStud(builder, {stud.x * m, stud.y}, h, detail);
    auto mirrored = [&](glm::vec3 a, glm::vec3 b) {
        return BrickBox::FromMinMax({std::min(a.x * m, b.x * m), a.y, a.z}, {std::max(a.x * m, b.x * m), b.y, b.z});
    };
    shape.colliders = {mirrored({0, 0, -1}, {2, h, 1}), mirrored({-1, 0, 0}, {0, h, 1}),
                       mirrored({-2, 0, 0.5f}, {-1, h, 1})};
    Finish(shape, builder, 5);
    return shape;
}

/// A 2x2 plate with a hinge along its front edge: three barrels lying on the front row, studs on
/// the back row.
BrickShape MakeHinge(const BrickDetail& detail) {
    BrickShape shape = Begin("hinge_2x2", "Hinge2x2", BrickShapeFamily::Hinge, {2, 2}, 1, BrickPrintSurface::None);
    BrickMeshBuilder builder(shape.mesh);
    const FootprintRect rect = CenteredRect(2, 2);
    const float h = shape.BodyHeight();
    AddBevelledBoxShell(builder, rect, h, EdgeBevel, BrickPrintSurface::None);
    AddHollowUnderside(builder, rect, EdgeBevel, FlatCeiling(rect, h - TopThickness), detail);
    // Half cylinders along x on the top face; their radius brings them level with the studs.
    const float radius = StudHeight;
    const float axisZ = -0.5f;
    const int segments = 10;
    const float barrels[][2] = {{-0.92f, -0.34f}, {-0.28f, 0.28f}, {0.34f, 0.92f}};
    for (const auto& barrel : barrels) {
        std::uint32_t previousA = 0, previousB = 0;
        for (int k = 0; k <= segments; ++k) {
            const float angle = glm::pi<float>() * static_cast<float>(k) / static_cast<float>(segments);
            const glm::vec3 normal{0.0f, std::sin(angle), -std::cos(angle)};
            const float y = h + radius * normal.y, z = axisZ + radius * normal.z;
            std::uint32_t a = builder.AddVertex({barrel[0], y, z}, normal);
            std::uint32_t b = builder.AddVertex({barrel[1], y, z}, normal);
            if (k > 0) {
                builder.AddTriangle(previousA, previousB, b);
                builder.AddTriangle(previousA, b, a);
            }
            previousA = a;
            previousB = b;
        }
        for (float x : {barrel[0], barrel[1]}) {
            std::vector<glm::vec3> cap;
            for (int k = 0; k <= segments; ++k) {
                const float angle = glm::pi<float>() * static_cast<float>(k) / static_cast<float>(segments);
                cap.push_back({x, h + radius * std::sin(angle), axisZ - radius * std::cos(angle)});
            }
            builder.AddPolygon(cap, {x < 0.0f ? -1.0f : 1.0f, 0.0f, 0.0f});
        }
    }
    builder.EndSubMesh();
    AddStudGrid(builder, {rect.x0, 0.0f, rect.x1, rect.z1}, h, detail);
    shape.colliders = {Box(rect, 0.0f, h)};
    Finish(shape, builder, 2);
    return shape;
}

/// A wheel standing on its tread, its axle along x: a rubber tyre two studs across (five plates
/// high) around a hub with a boss on each side. The tyre and the hub take a material each.
BrickShape MakeWheel(const BrickDetail& detail) {
    (void)detail;
    BrickShape shape = Begin("wheel_2x1", "Wheel2x1", BrickShapeFamily::Wheel, {1, 2}, 5, BrickPrintSurface::None);
    shape.materialSlots = 2;
    BrickMeshBuilder builder(shape.mesh);
    // Built with the axle upright (y), then laid on its side.
    const glm::vec2 c{0.0f, 0.0f};
    const int segments = 24;
    const float tread = 1.0f, shoulder = 0.86f, rim = 0.64f, boss = 0.24f;
    const float half = 0.5f, edge = 0.36f, face = 0.42f, bossTop = 0.47f;
    builder.AddRoundSide(c, tread, tread, -edge, edge, segments, false);
    builder.AddRoundSide(c, shoulder, tread, -half, -edge, segments, false);
    builder.AddRoundSide(c, tread, shoulder, edge, half, segments, false);
    builder.AddAnnulus(c, shoulder, rim, half, segments, true);
    builder.AddAnnulus(c, shoulder, rim, -half, segments, false);
    builder.AddRoundSide(c, rim, rim, face, half, segments, true);
    builder.AddRoundSide(c, rim, rim, -half, -face, segments, true);
    builder.EndSubMesh();
    builder.AddAnnulus(c, rim, boss, face, segments, true);
    builder.AddAnnulus(c, rim, boss, -face, segments, false);
    builder.AddRoundSide(c, boss, boss, face, bossTop, segments / 2, false);
    builder.AddRoundSide(c, boss, boss, -bossTop, -face, segments / 2, false);
    builder.AddDisc(c, boss, bossTop, segments / 2, true);
    builder.AddDisc(c, boss, -bossTop, segments / 2, false);
    builder.EndSubMesh();
    // A quarter turn about z puts the axle along x; the tread then rests on y = 0.
    for (auto& p : shape.mesh.positions) p = glm::vec3(p.y, tread - p.x, p.z);
    for (auto& n : shape.mesh.normals) n = glm::vec3(n.y, -n.x, n.z);
    const float a = tread * std::sqrt(0.5f);
    shape.colliders = {BrickBox::FromMinMax({-half, tread - a, -tread}, {half, tread + a, tread}),
                       BrickBox::FromMinMax({-half, 0.0f, -a}, {half, 2.0f * tread, a})};
    Finish(shape, builder, 0);
    return shape;
}

}  // namespace

BrickShapeLibrary::BrickShapeLibrary(const BrickDetail& detail) {
    const glm::ivec2 bricks[] = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 6}, {1, 8},
                                 {2, 2}, {2, 3}, {2, 4}, {2, 6}, {2, 8}};
    const glm::ivec2 plates[] = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 6}, {1, 8},
                                 {2, 2}, {2, 3}, {2, 4}, {2, 6}, {2, 8}, {4, 4}};
    const glm::ivec2 tiles[] = {{1, 1}, {1, 2}, {1, 4}, {2, 2}};
    // Depth (z) by width (x), as the ids read.
    for (auto f : bricks) _shapes.push_back(MakeBox(BrickShapeFamily::Brick, f.x, f.y, detail));
    for (auto f : plates) _shapes.push_back(MakeBox(BrickShapeFamily::Plate, f.x, f.y, detail));
    for (auto f : tiles) _shapes.push_back(MakeBox(BrickShapeFamily::Tile, f.x, f.y, detail));
    _shapes.push_back(MakeSlope(1, detail));
    _shapes.push_back(MakeSlope(2, detail));
    _shapes.push_back(MakeInvertedSlope(1, detail));
    _shapes.push_back(MakeRound(1, 3, detail));
    _shapes.push_back(MakeRound(2, 3, detail));
    _shapes.push_back(MakeRound(1, 1, detail));
    _shapes.push_back(MakeRound(2, 1, detail));
    _shapes.push_back(MakeCone(detail));
    _shapes.push_back(MakeArch(detail));
    _shapes.push_back(MakeWindow(detail));
    _shapes.push_back(MakeWedgePlate(true, detail));
    _shapes.push_back(MakeWedgePlate(false, detail));
    _shapes.push_back(MakeHinge(detail));
    _shapes.push_back(MakeWheel(detail));
}

const BrickShapeLibrary& BrickShapeLibrary::Instance() {
    static const BrickShapeLibrary library;
    return library;
}

const BrickShape* BrickShapeLibrary::Find(std::string_view id) const {
    for (const auto& shape : _shapes)
        if (shape.id == id) return &shape;
    return nullptr;
}

const BrickShape* BrickShapeLibrary::FindByName(std::string_view name) const {
    for (const auto& shape : _shapes)
        if (shape.name == name) return &shape;
    return nullptr;
}

}  // namespace Kestrum::ApplicationState::GameState::Bricks::Shapes
