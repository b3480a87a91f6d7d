/*
 * Turns generated shape data into engine meshes. Get keeps a process-wide map from shape id to
 * mesh and calls Make without a split when an id is new, while direct calls to Make build a
 * separate mesh each time.
 */
#include "game/bricks/shapes/BrickShapeMesh.h"

#include <map>
#include <string>

namespace Kestrum::ApplicationState::GameState::Bricks::Shapes {

std::shared_ptr<Engine::Mesh> BrickShapeMesh::Make(const BrickShape& shape, bool submeshPerSlot) {
    auto mesh = std::make_shared<Engine::Mesh>(shape.name);
    mesh->SetVertices(shape.mesh.positions);
    mesh->SetNormals(shape.mesh.normals);
    mesh->SetUVs(shape.mesh.uvs);
    if (!submeshPerSlot || shape.mesh.subMeshes.empty()) {
        mesh->SetTriangles(shape.mesh.indices, 0);
        return mesh;
    }
    mesh->SetSubMeshCount(static_cast<int>(shape.mesh.subMeshes.size()));
    for (std::size_t i = 0; i < shape.mesh.subMeshes.size(); ++i) {
        const BrickSubMesh& range = shape.mesh.subMeshes[i];
        // Indices are copied unchanged, since the submeshes share one vertex list: indexStart 36
        // with indexCount 12 takes entries 36 to 47.
        auto first = shape.mesh.indices.begin() + range.indexStart;
        mesh->SetTriangles(std::vector<std::uint32_t>(first, first + range.indexCount), static_cast<int>(i));
    }
    return mesh;
}

std::shared_ptr<Engine::Mesh> BrickShapeMesh::Get(const BrickShape& shape) {
    static std::map<std::string, std::shared_ptr<Engine::Mesh>> meshes;
    auto& slot = meshes[shape.id];
    if (!slot) slot = Make(shape, false);
    return slot;
}

}  // namespace Kestrum::ApplicationState::GameState::Bricks::Shapes
