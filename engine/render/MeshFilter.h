#pragma once
// Holds the mesh that the MeshRenderer on the same object draws.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace Kestrum::Engine {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : _mesh(std::move(mesh)) {}
    /// The copy shares the mesh; mesh() then copies it for the new object.
    MeshFilter(const MeshFilter& other) : Component(other), _mesh(other._mesh) {}

    /// The mesh, shared with every filter that holds it.
    const std::shared_ptr<Mesh>& sharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }
    /// The mesh to change for this object only: a copy of the shared mesh, made on first call.
    std::shared_ptr<Mesh> mesh();

private:
    std::shared_ptr<Mesh> _mesh;
    bool _ownsMesh = false;
};

}  // namespace Kestrum::Engine
