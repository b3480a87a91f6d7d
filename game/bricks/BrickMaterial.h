#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Object.h"
#include "game/bricks/BrickMaterialType.h"
#include "game/bricks/BrickOutline.h"

namespace Kestrum::ApplicationState::GameState::Bricks {

class BrickMesh;

/// A brick's look by name: material type, colour and print (empty: none).
struct BrickMaterial {
    BrickMaterialType MaterialType = BrickMaterialType::Solid;
    std::string ColorName = "White";
    std::string PrintName;

    /// The outline on the renderer's object, found on the first Apply.
    BrickOutline* Outline() const { return _outline.Get(); }

    /// Finds the outline on the renderer's object the first time, and turns it off.
    void Apply(BrickMesh& renderer);
    /// Finds the outline on the renderer's object the first time, leaving it as it is.
    BrickOutline* FindOutline(BrickMesh& renderer);
    void SetOutline(bool enabled, const glm::vec4& color) { SetOutline(enabled, 5.0f, color); }
    void SetOutline(bool enabled, float outlineWidth, const glm::vec4& color);
    void SetBlackedMaterial(BrickMesh& renderer);

    /// Copies of a brick keep pointing at their own outline: the copy's component is looked up again.
    void ForgetOutline() { _outline = nullptr; }

private:
    Engine::Ref<BrickOutline> _outline;
};

}  // namespace Kestrum::ApplicationState::GameState::Bricks
