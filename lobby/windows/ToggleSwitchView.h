#pragma once
// The look of an on/off switch: a pill that turns green with its knob on the right while on.
// It reads the toggle each frame, so copies made from a window template look right at once.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class Image;
class RectTransform;
class Toggle;
}  // namespace Kestrum::Engine

namespace Kestrum::ApplicationState::LobbyState::Windows {

class ToggleSwitchView final : public Engine::Component {
public:
    ToggleSwitchView() = default;
    ToggleSwitchView(const ToggleSwitchView& other) = default;

    Engine::Ref<Engine::Toggle> toggle;
    Engine::Ref<Engine::Image> track;
    Engine::Ref<Engine::RectTransform> knob;
    glm::vec4 onColor{1.0f};
    glm::vec4 offColor{1.0f};
    /// The knob's x offset from the middle.
    float travel = 40.0f;

    void LateUpdate() override;
    void VisitReferences(Engine::ReferenceVisitor& references) override;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Windows
