#pragma once
// A generated brick shape as the renderer's mesh: one mesh per shape, made on first use and shared
// by every brick of that shape, so that bricks of one shape and look draw in one instanced batch.
#include <memory>

#include "engine/render/Mesh.h"
#include "game/bricks/shapes/BrickShape.h"

namespace Kestrum::ApplicationState::GameState::Bricks::Shapes {

class BrickShapeMesh {
public:
    /// The shared mesh of `shape` (named after it): the body and the studs in one submesh, for a
    /// renderer with one material.
    static std::shared_ptr<Engine::Mesh> Get(const BrickShape& shape);
    /// A new mesh of `shape` with one submesh per range of the shape (body, studs), for bricks drawn
    /// with a material per slot.
    static std::shared_ptr<Engine::Mesh> Make(const BrickShape& shape, bool submeshPerSlot);
};

}  // namespace Kestrum::ApplicationState::GameState::Bricks::Shapes
