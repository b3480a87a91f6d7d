#pragma once
// Holds the mesh that the MeshRenderer on the same object draws.
#include <cstdint>
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace Kestrum::Engine {

class MeshFilter : public Component {
public:
    MeshFilter() { ++s_changes; }
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : _mesh(std::move(mesh)) { ++s_changes; }
    /// The copy shares the mesh; mesh() then copies it for the new object.
    MeshFilter(const MeshFilter& other) : Component(other), _mesh(other._mesh) { ++s_changes; }
    ~MeshFilter() override { ++s_changes; }

    /// The mesh, shared with every filter that holds it.
    const std::shared_ptr<Mesh>& sharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
        _mesh = std::move(mesh);
        ++s_changes;
    }
    /// The mesh to change for this object only: a copy of the shared mesh, made on first call.
    std::shared_ptr<Mesh> mesh();

    /// Counts the filters made and gone and the meshes they were given: while it stands still,
    /// a renderer's mesh is the one it found last.
    static std::uint64_t changes() { return s_changes; }

private:
    static inline std::uint64_t s_changes = 0;
    std::shared_ptr<Mesh> _mesh;
    bool _ownsMesh = false;
};

}  // namespace Kestrum::Engine
