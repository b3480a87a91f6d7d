/*
 * Builds an engine mesh from a shape's vertex and index data on the first request and hands out
 * the same object afterwards. Callers share it, so a change made through one pointer shows on
 * every brick of that shape.
 */
#include "game/bricks/BrickMeshes.h"

#include <map>
#include <string>

#include "engine/render/Mesh.h"
#include "game/bricks/shapes/BrickShape.h"

namespace Kestrum::ApplicationState::GameState::Bricks {

std::shared_ptr<Engine::Mesh> BrickMeshes::MeshFor(const Shapes::BrickShape& shape) {
    static std::map<std::string, std::shared_ptr<Engine::Mesh>> meshes;
    // Keyed by id, so two shapes with the same id would share the first one's mesh.
    auto& slot = meshes[shape.id];
    if (!slot) {
        auto mesh = std::make_shared<Engine::Mesh>(shape.name);
        mesh->SetVertices(shape.mesh.positions);
        mesh->SetNormals(shape.mesh.normals);
        mesh->SetUVs(shape.mesh.uvs);
        // Having fewer ranges than slots also leads here, which keeps the subMeshes lookup below
        // within bounds.
        if (shape.materialSlots <= 1 || shape.mesh.subMeshes.size() < static_cast<std::size_t>(shape.materialSlots)) {
            mesh->SetTriangles(shape.mesh.indices, 0);
        } else {
            // One submesh per material slot; the studs (the ranges past the slots) join the last.
            mesh->SetSubMeshCount(shape.materialSlots);
            for (int slot = 0; slot < shape.materialSlots; ++slot) {
                const auto& first = shape.mesh.subMeshes[static_cast<std::size_t>(slot)];
                // With two slots, ranges 0-60 and 60-90 and studs up to 300, the first submesh
                // takes 0-60 and the last 60-300.
                const std::size_t end =
                    slot + 1 < shape.materialSlots ? first.indexStart + first.indexCount : shape.mesh.indices.size();
                mesh->SetTriangles(
                    std::vector<std::uint32_t>(shape.mesh.indices.begin() + first.indexStart,
                                               shape.mesh.indices.begin() + static_cast<std::ptrdiff_t>(end)),
                    slot);
            }
        }
        slot = std::move(mesh);
    }
    return slot;
}

}  // namespace Kestrum::ApplicationState::GameState::Bricks
