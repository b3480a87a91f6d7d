#include "game/bricks/BrickMaterial.h"

#include "engine/scene/GameObject.h"
#include "game/bricks/BrickMesh.h"

namespace Kestrum::ApplicationState::GameState::Bricks {

BrickOutline* BrickMaterial::FindOutline(BrickMesh& renderer) {
    if (!_outline) _outline = renderer.gameObject().GetComponent<BrickOutline>();
    return _outline.Get();
}

void BrickMaterial::Apply(BrickMesh& renderer) {
    if (BrickOutline* outline = FindOutline(renderer)) outline->SetOutlineEnabled(false);
}

void BrickMaterial::SetOutline(bool enabled, float outlineWidth, const glm::vec4& color) {
    if (!_outline) return;
    _outline->OutlineColor = color;
    _outline->OutlineWidth = outlineWidth;
    _outline->SetOutlineEnabled(enabled);
}

void BrickMaterial::SetBlackedMaterial(BrickMesh& renderer) { renderer.SetSharedMaterial(BrickMesh::BlackedMaterial()); }

}  // namespace Kestrum::ApplicationState::GameState::Bricks
