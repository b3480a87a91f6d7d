/*
 * Swaps the materials in a brick's slots, for one slot or for all at once, and counts each
 * assignment. The ghost and silhouette looks replace the slots without remembering the earlier
 * materials, so a caller that wants those back must keep them.
 */
#include "game/bricks/BrickMesh.h"

#include <algorithm>

namespace Kestrum::ApplicationState::GameState::Bricks {

void BrickMesh::SetSharedMaterial(std::shared_ptr<BrickRenderMaterial> material) {
    // Compares pointers, not contents, so an equal but separate material still counts as a change.
    if (!_sharedMaterials.empty() && _sharedMaterials.front() == material) return;
    if (_sharedMaterials.empty())
        _sharedMaterials.push_back(std::move(material));
    else
        _sharedMaterials.front() = std::move(material);
    ++_materialChanges;
}

void BrickMesh::MakeGhost() {
    static const std::shared_ptr<BrickRenderMaterial> ghost = BrickRenderMaterial::Load(GhostMaterialPath);
    std::vector<std::shared_ptr<BrickRenderMaterial>> ghosts;
    ghosts.reserve(_sharedMaterials.size());
    for (const auto& material : _sharedMaterials) {
        glm::vec4 c = material && material->HasProperty("_Color") ? material->GetColor("_Color") : glm::vec4(1.0f);
        // Each slot gets its own copy because the colours differ and the shared ghost must stay
        // unchanged.
        auto copy = std::make_shared<BrickRenderMaterial>(*ghost);
        // Moves each channel 60% of the way to 0.5: 1 becomes 0.7 and 0 becomes 0.3. A second call
        // would grey the result further.
        copy->SetColor("_Color", {c.r + (0.5f - c.r) * 0.6f, c.g + (0.5f - c.g) * 0.6f, c.b + (0.5f - c.b) * 0.6f, c.a * 0.6f});
        copy->SetFloat("_AlphaScale", c.a * 0.6f);
        ghosts.push_back(std::move(copy));
    }
    SetSharedMaterials(std::move(ghosts));
}

std::shared_ptr<BrickRenderMaterial> BrickMesh::BlackedMaterial() {
    static const std::shared_ptr<BrickRenderMaterial> blacked = BrickRenderMaterial::Load(BlackedMaterialPath);
    return blacked;
}

void BrickMesh::MakeBlacked() {
    // A brick without slots still gets one.
    std::vector<std::shared_ptr<BrickRenderMaterial>> slots(std::max<std::size_t>(_sharedMaterials.size(), 1), BlackedMaterial());
    SetSharedMaterials(std::move(slots));
}

}  // namespace Kestrum::ApplicationState::GameState::Bricks
