#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Object.h"
#include "game/bricks/BrickMaterialType.h"

namespace Kestrum::Engine {
class MeshRenderer;
class Outline;
}  // namespace Kestrum::Engine

namespace Kestrum::ApplicationState::GameState::Bricks {

/// A brick's look by name: material type, colour and print (empty: none).
struct BrickMaterial {
    static constexpr const char* AlphaScale = "_AlphaScale";
    static constexpr const char* BlackedMaterialPath = "Materials/Bricks/BrickBlackedMaterial";

    BrickMaterialType MaterialType = BrickMaterialType::Solid;
    std::string ColorName = "White";
    std::string PrintName;

    /// The outline on the renderer's object, once found.
    Engine::Outline* Outline() const;
    /// Finds the outline on the renderer's object the first time, and turns it off.
    void Apply(Engine::MeshRenderer& renderer);
    /// Finds the outline on the renderer's object the first time, leaving it as it is.
    Engine::Outline* FindOutline(Engine::MeshRenderer& renderer);
    void SetOutline(bool enabled, const glm::vec4& color) { SetOutline(enabled, 5.0f, color); }
    void SetOutline(bool enabled, float outlineWidth, const glm::vec4& color);
    /// The renderer's own material becomes the built-in dark silhouette material.
    void SetBlackedMaterial(Engine::MeshRenderer& renderer);

    /// A copied brick looks its own outline up again.
    void ForgetOutline() { _outline = nullptr; }

private:
    Engine::Ref<Engine::Outline> _outline;
};

}  // namespace Kestrum::ApplicationState::GameState::Bricks
