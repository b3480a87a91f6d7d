/*
 * Ties a mesh, its materials and its transform together for drawing, and repeats lookups only when
 * something changed. The mesh comes from the filter on the same object, guarded by the filter
 * change counter; world bounds build on it and are cached under the transform and mesh versions.
 * Enabling and disabling the component moves it in and out of the list of enabled renderers.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Outline.h"
#include "engine/scene/GameObject.h"

namespace Kestrum::Engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Material> material) { _materials.push_back(std::move(material)); }

// The ownership flag stays false in the copy, so its first material() call clones the material
// instead of handing out the shared one. The mesh and bounds caches start unset too.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other),
      EnabledList(other),
      _materials(other._materials),
      _castShadows(other._castShadows),
      _receiveShadows(other._receiveShadows),
      _tint(other._tint) {}

// The enabled list holds raw pointers, so a destroyed renderer must leave it.
MeshRenderer::~MeshRenderer() { RemoveFromEnabled(); }

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    _ownsFirstMaterial = false;
}

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() const {
    static const std::shared_ptr<Material> none;
    return _materials.empty() ? none : _materials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (_materials.empty())
        _materials.push_back(std::move(material));
    else
        _materials.front() = std::move(material);
    // A newly assigned material counts as shared, so the next material() call clones it again.
    _ownsFirstMaterial = false;
}

std::shared_ptr<Material> MeshRenderer::material() {
    if (_materials.empty()) _materials.push_back(nullptr);
    if (!_ownsFirstMaterial) {
        _materials.front() =
            _materials.front() ? std::make_shared<Material>(*_materials.front()) : std::make_shared<Material>();
        _ownsFirstMaterial = true;
    }
    return _materials.front();
}

Mesh* MeshRenderer::mesh() const {
    // Looked up again only after some filter changed: the frame asks every renderer each time.
    if (_meshFilterChanges == MeshFilter::changes()) return _cachedMesh;
    if (!_filter) _filter = gameObject().GetComponent<MeshFilter>();
    _cachedMesh = _filter ? _filter->sharedMesh().get() : nullptr;
    _meshFilterChanges = MeshFilter::changes();
    return _cachedMesh;
}

Bounds MeshRenderer::localBounds() const {
    Mesh* m = mesh();
    return m ? m->bounds() : Bounds();
}

Bounds MeshRenderer::bounds() const {
    const Transform& t = transform();
    Mesh* m = mesh();
    const std::uint64_t meshId = m ? m->id() : 0, meshVersion = m ? m->version() : 0;
    // The id is compared as well because two different meshes can have the same version, say both
    // 4, when one replaces the other.
    if (_boundsValid && _boundsTransformVersion == t.version() && _boundsMeshId == meshId &&
        _boundsMeshVersion == meshVersion)
        return _worldBounds;
    _worldBounds = m ? m->bounds().Transformed(t.localToWorldMatrix()) : Bounds(t.position(), glm::vec3(0.0f));
    _boundsValid = true;
    _boundsTransformVersion = t.version();
    _boundsMeshId = meshId;
    _boundsMeshVersion = meshVersion;
    return _worldBounds;
}

void MeshRenderer::SetOutline(bool enabled, const glm::vec4& color, float width) {
    Outline* o = outline();
    if (!o) {
        // Switching off an outline that was never added leaves the object without the component.
        if (!enabled) return;
        o = gameObject().AddComponent<Outline>(color, width);
        return;
    }
    o->SetColor(color);
    o->SetWidth(width);
    o->SetEnabled(enabled);
}

Outline* MeshRenderer::outline() const { return gameObject().GetComponent<Outline>(); }

void MeshRenderer::OnEnable() { AddToEnabled(); }

void MeshRenderer::OnDisable() { RemoveFromEnabled(); }

}  // namespace Kestrum::Engine
