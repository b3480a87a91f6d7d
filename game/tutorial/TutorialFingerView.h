#pragma once
// The lobby's bouncing finger that points at the action button until the lobby tutorial is done.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Sequence.h"

namespace Kestrum::Features::Tutorial {

class TutorialFingerView final : public Engine::Component {
public:
    TutorialFingerView() = default;
    TutorialFingerView(const TutorialFingerView&) = delete;

    static constexpr float BounceDuration = 1.8f;
    static constexpr float BounceMultiplier = 0.1f;

    /// Shows the finger and bounces it for good.
    void Show();
    /// Hides it and stops the bounce.
    void Hide();
    bool IsBouncing() const { return _bounce.IsActive(); }

private:
    Engine::Sequence _bounce;
    /// The scale it bounces about.
    glm::vec3 _restScale{1.0f};
};

/// The two finger objects of the variant-A lobby.
class TutorialPartTwo final : public Engine::Component {
public:
    TutorialPartTwo() = default;
    TutorialPartTwo(const TutorialPartTwo&) = delete;

    Engine::Ref<Engine::GameObject> firstFinger;
    Engine::Ref<Engine::GameObject> secondFinger;

    void ShowTutorialElement();
};

}  // namespace Kestrum::Features::Tutorial
