/*
 * Looks up a renderer's outline once, keeps a weak reference and routes later outline changes
 * through it.
 */
#include "game/bricks/BrickMaterial.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"

namespace Kestrum::ApplicationState::GameState::Bricks {

Engine::Outline* BrickMaterial::Outline() const { return _outline.Get(); }

Engine::Outline* BrickMaterial::FindOutline(Engine::MeshRenderer& renderer) {
    // A found outline is kept even if another renderer is passed later, until ForgetOutline clears
    // it.
    if (!_outline) _outline = renderer.outline();
    return _outline.Get();
}

void BrickMaterial::Apply(Engine::MeshRenderer& renderer) {
    if (Engine::Outline* outline = FindOutline(renderer)) outline->SetEnabled(false);
}

void BrickMaterial::SetOutline(bool enabled, float outlineWidth, const glm::vec4& color) {
    // Does nothing until Apply or FindOutline has found an outline.
    if (!_outline) return;
    _outline->SetColor(color);
    _outline->SetWidth(outlineWidth);
    _outline->SetEnabled(enabled);
}

void BrickMaterial::SetBlackedMaterial(Engine::MeshRenderer& renderer) {
    // If loading fails, the renderer keeps its present material.
    if (auto blacked = Engine::Material::Load(BlackedMaterialPath)) renderer.SetMaterial(blacked);
}

}  // namespace Kestrum::ApplicationState::GameState::Bricks
