#pragma once
// The engine meshes of the brick shapes: one shared mesh per shape, made on first use.
#include <memory>

namespace Kestrum::Engine {
class Mesh;
}

namespace Kestrum::ApplicationState::GameState::Bricks {

namespace Shapes {
struct BrickShape;
}

class BrickMeshes {
public:
    /// The shape's mesh (body and studs in one index list, drawn with one material).
    static std::shared_ptr<Engine::Mesh> MeshFor(const Shapes::BrickShape& shape);
};

}  // namespace Kestrum::ApplicationState::GameState::Bricks
