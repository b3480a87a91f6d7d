#pragma once
// Every brick shape of the game, generated from code: bricks, plates, tiles, slopes, round bricks,
// a cone, an arch and a window frame.
#include <string_view>
#include <vector>

#include "game/bricks/shapes/BrickGeometry.h"
#include "game/bricks/shapes/BrickShape.h"

namespace Kestrum::ApplicationState::GameState::Bricks::Shapes {

class BrickShapeLibrary {
public:
    /// How far the picking collider reaches beyond the visual bounds on each side.
    static constexpr float PickingMargin = 0.1f;
    /// How far instruction pictures look down on a brick, in degrees.
    static constexpr float InstructionTilt = 30.0f;

    /// Generates every shape (a few milliseconds).
    explicit BrickShapeLibrary(const BrickDetail& detail = {});

    /// The library every caller shares, generated on first use.
    static const BrickShapeLibrary& Instance();

    const std::vector<BrickShape>& Shapes() const { return _shapes; }
    /// The shape with that id, or null.
    const BrickShape* Find(std::string_view id) const;
    /// The shape whose renderer object has that name ("Brick2x4", as model files name shapes), or null.
    const BrickShape* FindByName(std::string_view name) const;

private:
    std::vector<BrickShape> _shapes;
};

}  // namespace Kestrum::ApplicationState::GameState::Bricks::Shapes
