#pragma once
// The brick shapes a model may use, by name ("Brick2x4", "Plate1x2", "Tile2x2", "Slope2x2",
// "Round1x1"): their size in studs, their bounds and the rotation that shows them best in an
// instruction picture. A shape's mesh has its origin at the centre of its bottom face.
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "game/bricks/BrickBounds.h"

namespace Kestrum::ApplicationState::GameState::Bricks {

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
};

class BrickShapeLibrary {
public:
    static constexpr float StudPitch = 0.8f;
    static constexpr float BrickHeight = 0.96f;
    static constexpr float PlateHeight = 0.32f;
    static constexpr float StudHeight = 0.17f;
    static constexpr int MaxStuds = 16;

    /// The shape of that name, or null when the name is not a known shape.
    static const BrickShapeInfo* Find(std::string_view name);
};

}  // namespace Kestrum::ApplicationState::GameState::Bricks
