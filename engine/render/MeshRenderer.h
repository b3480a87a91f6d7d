#pragma once
// Draws the mesh of the MeshFilter on the same object, one material per submesh. Renderers that share
// a mesh and a material are drawn together in one instanced call.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Geometry.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/EnabledList.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {

class Mesh;
class MeshFilter;
class Outline;

class MeshRenderer : public Component, public EnabledList<MeshRenderer> {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> material);
    /// Copies the settings; the copy shares the materials.
    MeshRenderer(const MeshRenderer& other);
    ~MeshRenderer() override;

    /// One material per submesh; submeshes without a material are not drawn.
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    /// The first slot (null when there is none).
    const std::shared_ptr<Material>& sharedMaterial() const;
    /// Puts `material` into the first slot (making one when there are none).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own copy of the first material, made on first call (changes show on this renderer only).
    std::shared_ptr<Material> material();
    /// Sets the first slot, like SetSharedMaterial.
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }

    /// World-space bounds of the mesh; without a mesh, a point at the object's position.
    Bounds bounds() const;
    /// Bounds of the mesh in the object's space.
    Bounds localBounds() const;
    /// The mesh from the object's MeshFilter, or null.
    Mesh* mesh() const;

    bool castShadows() const { return _castShadows; }
    void SetCastShadows(bool cast) { _castShadows = cast; }
    bool receiveShadows() const { return _receiveShadows; }
    void SetReceiveShadows(bool receive) { _receiveShadows = receive; }
    /// A colour that multiplies this renderer's materials without making a material of its own
    /// (white: none); it rides along in the instanced batch.
    const glm::vec4& tint() const { return _tint; }
    void SetTint(const glm::vec4& tint) { _tint = tint; }

    /// Switches the outline of this renderer's object on or off (adding the Outline component when needed).
    void SetOutline(bool enabled, const glm::vec4& color, float width = 5.0f);
    /// The object's Outline component, or null.
    Outline* outline() const;

    /// Renderers that are enabled on active objects, in no particular order.
    static const std::vector<MeshRenderer*>& enabledRenderers() { return enabledInstances(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::shared_ptr<Material>> _materials;
    bool _ownsFirstMaterial = false;
    bool _castShadows = true;
    bool _receiveShadows = true;
    glm::vec4 _tint{1.0f};

    mutable Ref<MeshFilter> _filter;
    mutable Mesh* _cachedMesh = nullptr;
    mutable std::uint64_t _meshFilterChanges = ~std::uint64_t{0};  ///< MeshFilter::changes() when found
    mutable Bounds _worldBounds;
    mutable bool _boundsValid = false;
    mutable std::uint64_t _boundsTransformVersion = 0;
    mutable std::uint64_t _boundsMeshId = 0, _boundsMeshVersion = 0;
};

}  // namespace Kestrum::Engine
