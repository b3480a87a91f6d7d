#pragma once
// An idle animation for a button that invites a press: while enabled it squashes and stretches
// a little, with a pause between bounces; disabled, it stops and returns to its scale.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

namespace Kestrum::Toolkit {

/// Settings of IdleBounce: what a copy made by Instantiate keeps.
struct IdleBounceSettings {
    float duration = 0.9f;
    float multiplier = 0.06f;
    float pause = 1.2f;
};

class IdleBounce final : public Engine::Component, public IdleBounceSettings {
public:
    IdleBounce() = default;
    IdleBounce(const IdleBounce& other) : Component(other), IdleBounceSettings(other) {}

    bool IsBouncing() const { return _bounce.IsActive(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Sequence _bounce;
    glm::vec3 _restScale{1.0f};
};

}  // namespace Kestrum::Toolkit
