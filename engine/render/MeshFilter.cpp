/*
 * Makes or copies the mesh on first request, then counts the call so that renderers look again.
 */
#include "engine/render/MeshFilter.h"

namespace Kestrum::Engine {

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!_mesh) {
        _mesh = std::make_shared<Mesh>();
        _ownsMesh = true;
    } else if (!_ownsMesh) {
        _mesh = std::make_shared<Mesh>(*_mesh);
        _ownsMesh = true;
    }
    ++s_changes;
    return _mesh;
}

}  // namespace Kestrum::Engine
