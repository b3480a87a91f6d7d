#pragma once
// The brick shapes a model may use, by the name of their renderer object ("Brick2x4", "Plate1x2",
// "Tile2x2", "Slope45_2x2", "RoundBrick1x1"): their size in studs, their bounds and the rotation
// that shows them best in an instruction picture. The shapes themselves are the generated ones of
// game/bricks/shapes; a shape's mesh has its origin at the centre of its bottom face, and one unit
// is one stud pitch.
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "game/bricks/BrickBounds.h"

namespace Kestrum::ApplicationState::GameState::Bricks {

namespace Shapes {
struct BrickShape;
}

struct BrickShapeInfo {
    std::string name;
    /// Studs along x and z.
    glm::ivec2 studs{1, 1};
    /// Body height without studs.
    float height = 0.0f;
    bool hasStuds = true;
    /// Bounds in the mesh's own space, studs included.
    Bounds localBounds;
    /// Euler angles of the default instruction picture.
    glm::vec3 instructionRotation{0.0f};
    /// The generated shape: mesh, colliders, print surface.
    const Shapes::BrickShape* shape = nullptr;
};

class BrickShapeLibrary {
public:
    static constexpr float StudPitch = 1.0f;
    static constexpr float BrickHeight = 1.2f;
    static constexpr float PlateHeight = 0.4f;
    static constexpr float StudHeight = 0.2f;

    /// The shape of that name, or null when the name is not a known shape.
    static const BrickShapeInfo* Find(std::string_view name);
};

}  // namespace Kestrum::ApplicationState::GameState::Bricks
