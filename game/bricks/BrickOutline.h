#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace Kestrum::ApplicationState::GameState::Bricks {

/// The outline drawn around a brick's mesh: a colour, a width in pixels and an on/off switch.
class BrickOutline final : public Engine::Component {
public:
    glm::vec4 OutlineColor{1.0f, 1.0f, 1.0f, 1.0f};
    float OutlineWidth = 5.0f;
    bool IsEnabled() const { return _outlineEnabled; }
    void SetOutlineEnabled(bool enabled) { _outlineEnabled = enabled; }

private:
    bool _outlineEnabled = false;
};

}  // namespace Kestrum::ApplicationState::GameState::Bricks
