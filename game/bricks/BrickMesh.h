#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/bricks/BrickBounds.h"
#include "game/bricks/BrickRenderMaterial.h"

namespace Kestrum::ApplicationState::GameState::Bricks {

/// The drawn body of a brick, on the child object named after its shape ("Brick2x4"): the shape,
/// its bounds in the object's own space and its material slots.
class BrickMesh final : public Engine::Component {
public:
    static constexpr const char* GhostMaterialPath = "Materials/Bricks/BrickGhostMaterial";
    static constexpr const char* BlackedMaterialPath = "Materials/Bricks/BrickBlackedMaterial";

    std::string ShapeName;
    Bounds LocalBounds;

    /// The bounds in world space.
    Bounds WorldBounds() const { return LocalBounds.Transformed(transform().localToWorldMatrix()); }

    /// The first slot's material (null when there is none).
    std::shared_ptr<BrickRenderMaterial> SharedMaterial() const {
        return _sharedMaterials.empty() ? nullptr : _sharedMaterials.front();
    }
    /// Puts `material` into the first slot unless it is there already.
    void SetSharedMaterial(std::shared_ptr<BrickRenderMaterial> material);
    const std::vector<std::shared_ptr<BrickRenderMaterial>>& SharedMaterials() const { return _sharedMaterials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<BrickRenderMaterial>> materials) {
        _sharedMaterials = std::move(materials);
        ++_materialChanges;
    }
    /// Counts assignments of the material slots, so tests and profiling see redundant writes.
    int MaterialChanges() const { return _materialChanges; }

    /// A see-through copy of every slot: greyed colour and alpha scaled by 0.6.
    void MakeGhost();
    /// Every slot becomes the dark silhouette material.
    void MakeBlacked();
    /// The built-in dark silhouette material, shared by every blacked brick.
    static std::shared_ptr<BrickRenderMaterial> BlackedMaterial();

private:
    std::vector<std::shared_ptr<BrickRenderMaterial>> _sharedMaterials;
    int _materialChanges = 0;
};

}  // namespace Kestrum::ApplicationState::GameState::Bricks
