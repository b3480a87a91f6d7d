#pragma once
// One kind of brick as the game uses it: its mesh, its colliders, the way it is pressed into place
// and the rotation that shows it best in an instruction picture.
#include <string>
#include <vector>

#include "game/bricks/shapes/BrickMeshData.h"

namespace Kestrum::ApplicationState::GameState::Bricks::Shapes {

enum class BrickShapeFamily {
    Brick,
    Plate,
    Tile,
    Slope,
    InvertedSlope,
    Round,
    Cone,
    Arch,
    Window,
    Wedge,
    Hinge,
    Wheel
};

/// Ids read depth by width: "brick_1x4" is one stud deep (z) and four wide (x), its long side to
/// the front (-z), where prints, slopes and openings face. The origin is the centre of the bottom
/// face, so along an axis with an even stud count the origin sits on a grid line, with an odd
/// count on a cell centre; heights go in plates (a brick is three).
struct BrickShape {
    /// Stable key in model files: "brick_2x4", "plate_1x2", "slope45_2x1".
    std::string id;
    /// Name of the brick's renderer object ("Brick2x4"); it leads the brick's ColoredID.
    std::string name;
    BrickShapeFamily family = BrickShapeFamily::Brick;
    /// Studs along x (width) and z (depth).
    glm::ivec2 footprint{1, 1};
    /// Height of the body without its studs, in plates (0.4 units).
    int heightInPlates = 3;
    int studCount = 0;
    BrickPrintSurface printSurface = BrickPrintSurface::None;
    /// Parts of the mesh drawn with a material each: 1 for most shapes; a wheel's tyre and hub are
    /// two (the first sub-meshes of `mesh`, the studs, if any, go with the last).
    int materialSlots = 1;
    BrickMeshData mesh;
    /// The physical collider as a compound of boxes in the brick's space; studs are left out so
    /// that loose bricks lie flat on each other.
    std::vector<BrickBox> colliders;
    /// What picking rays hit: the whole visual bounds and a margin, for fingers.
    BrickBox pickingCollider;
    /// The direction the brick is pressed into its place (down onto the studs below).
    glm::vec3 connectDirection{0.0f, -1.0f, 0.0f};
    /// Euler degrees (z-x-y): a three-quarter view from above for a picture camera looking along +z.
    glm::vec3 instructionRotation{0.0f};

    /// Height of the body without studs.
    float BodyHeight() const;
    /// One box around all physical colliders: the cheap collider for many bricks at once.
    BrickBox SimpleCollider() const;
};

}  // namespace Kestrum::ApplicationState::GameState::Bricks::Shapes
