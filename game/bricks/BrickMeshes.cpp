#include "game/bricks/BrickMeshes.h"

#include <map>
#include <string>

#include "engine/render/Mesh.h"
#include "game/bricks/shapes/BrickShape.h"

namespace Kestrum::ApplicationState::GameState::Bricks {

std::shared_ptr<Engine::Mesh> BrickMeshes::MeshFor(const Shapes::BrickShape& shape) {
    static std::map<std::string, std::shared_ptr<Engine::Mesh>> meshes;
    auto& slot = meshes[shape.id];
    if (!slot) {
        auto mesh = std::make_shared<Engine::Mesh>(shape.name);
        mesh->SetVertices(shape.mesh.positions);
        mesh->SetNormals(shape.mesh.normals);
        mesh->SetUVs(shape.mesh.uvs);
        mesh->SetTriangles(shape.mesh.indices, 0);
        slot = std::move(mesh);
    }
    return slot;
}

}  // namespace Kestrum::ApplicationState::GameState::Bricks
