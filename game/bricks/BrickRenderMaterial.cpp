/*
 * Makes a separate material on each call, with _Color set to white, so recolouring one result
 * leaves the others alone.
 */
#include "game/bricks/BrickRenderMaterial.h"

namespace Kestrum::ApplicationState::GameState::Bricks {

std::shared_ptr<BrickRenderMaterial> BrickRenderMaterial::Load(const std::string& resourcePath) {
    auto material = std::make_shared<BrickRenderMaterial>(resourcePath);
    material->SetColor("_Color", glm::vec4(1.0f));
    return material;
}

}  // namespace Kestrum::ApplicationState::GameState::Bricks
