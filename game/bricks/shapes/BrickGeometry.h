#pragma once
// The parts brick shapes are made of, in stud pitches (8 mm): studs, bevelled box shells, the
// hollow underside with its tubes or pins, prisms for slopes.
#include <span>
#include <vector>

#include "game/bricks/shapes/BrickMeshBuilder.h"

namespace Kestrum::ApplicationState::GameState::Bricks::Shapes {

/// Standard proportions, one unit = one stud pitch.
namespace BrickUnits {
inline constexpr float PlateHeight = 0.4f;
inline constexpr float BrickHeight = 1.2f;
inline constexpr float StudRadius = 0.3f;
inline constexpr float StudHeight = 0.2f;
inline constexpr float StudBevel = 0.03f;
/// Thickness of the side walls seen from below.
inline constexpr float WallThickness = 0.15f;
/// Thickness of the top above the hollow.
inline constexpr float TopThickness = 0.125f;
/// Chamfer on the outer edges of box bodies: catches a highlight so neighbours read apart.
inline constexpr float EdgeBevel = 0.025f;
inline constexpr float TubeOuterRadius = 0.407f;
inline constexpr float TubeInnerRadius = 0.3f;
inline constexpr float PinRadius = 0.16f;
}  // namespace BrickUnits

/// How finely round things are cut: enough to look round, few enough to stay cheap.
struct BrickDetail {
    int studSegments = 16;
    int tubeSegments = 12;
    int pinSegments = 8;
};

/// A floor-plan rectangle on the xz plane.
struct FootprintRect {
    float x0, z0, x1, z1;
    FootprintRect Inset(float d) const { return {x0 + d, z0 + d, x1 - d, z1 - d}; }
};

/// The ceiling of a hollow along x: (x, y) points from the inner wall at x0 to the one at x1.
struct CeilingProfile {
    std::vector<glm::vec2> points;
    float At(float x) const;
};

/// One stud standing on y, with a chamfered top; `closedBase` where it overhangs a rounded edge.
void AddStud(BrickMeshBuilder& builder, const glm::vec2& center, float y, const BrickDetail& detail,
             bool closedBase = false);
/// Studs on every cell of a rectangle, their bases at y.
void AddStudGrid(BrickMeshBuilder& builder, const FootprintRect& rect, float y, const BrickDetail& detail,
                 bool closedBase = false);

/// The four sides and the top of a box from y = 0 to `height`, vertical and top edges chamfered by
/// `bevel`. `print` may be Front (the -z side) or Top (seen from above, +z up the image).
void AddBevelledBoxShell(BrickMeshBuilder& builder, const FootprintRect& rect, float height, float bevel,
                         BrickPrintSurface print);

/// What shows from below: the rim of the walls, the inner walls, the ceiling and the tubes (two or
/// more studs both ways) or pins (one stud wide). `outerBevel` follows the shell's vertical chamfers.
void AddHollowUnderside(BrickMeshBuilder& builder, const FootprintRect& outer, float outerBevel,
                        const CeilingProfile& ceiling, const BrickDetail& detail);

/// A prism along z from z0 to z1 over a convex (x, y) profile given in order; with `openBottom`
/// the faces lying on y = 0 are left out (a hollow underside closes them). The face over the
/// profile's edge `printEdge` (from point k to k + 1), when given, carries the print upright.
void AddProfilePrism(BrickMeshBuilder& builder, std::span<const glm::vec2> profile, float z0, float z1, bool openBottom,
                     int printEdge = -1);

}  // namespace Kestrum::ApplicationState::GameState::Bricks::Shapes
