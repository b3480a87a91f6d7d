#pragma once
// Endless motion of one picture of the rank-up celebration: a turn about the depth axis, a
// pulse, and fades in and out to the alpha it was authored with. Hidden, it stops everything.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Kestrum::Engine {
class Image;
}

namespace Kestrum::Features::PlayerRank {

class LoopImageAnimator final : public Engine::Component {
public:
    LoopImageAnimator() = default;
    LoopImageAnimator(const LoopImageAnimator& other) : Component(other) {}

    static constexpr float PulseDuration = 1.2f;
    static constexpr float PulseAmplitude = 0.1f;

    /// Remembers the image and its alpha, and hides the object.
    void Init();
    /// One turn per `duration` seconds, for good: clockwise is −360° about z, each turn on from the last.
    void StartRotation(float duration, bool clockwise);
    /// The toolkit's bounce, for good.
    void StartPulse();
    /// Shows the object and fades the image from 0 to its remembered alpha.
    void Show(float duration);
    /// Fades the image to 0, then hides the object.
    void Hide(float duration);
    /// Stops the turn, the pulse and any fade.
    void StopAll();

    bool IsRotating() const { return _rotation.IsActive(); }
    bool IsPulsing() const { return _pulse.IsActive(); }
    float RememberedAlpha() const { return _alpha; }

    void OnDisable() override { StopAll(); }

private:
    Engine::Ref<Engine::Image> _image;
    float _alpha = 1.0f;
    glm::vec3 _restScale{1.0f};
    Engine::Tween _rotation;
    Engine::Sequence _pulse;
    Engine::Tween _fade;
};

}  // namespace Kestrum::Features::PlayerRank
