#pragma once
// Stock animations of the game's screens. Each answers its tween or sequence, which targets the
// animated transform or label and dies with its object.
#include <string>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Kestrum::Engine {
class Text;
class Transform;
}  // namespace Kestrum::Engine

namespace Kestrum::Toolkit {

class AnimationsHelper {
public:
    /// Writes `from` at once, then counts linearly to `to` over `duration`, each value followed by `additionalText`.
    static Engine::Tween PlayTextCounter(Engine::Text& text, int from, int to, float duration,
                                         const std::string& additionalText = "");
    /// Squash and stretch of the current scale by `multiplier` in four steps; `delay` adds a pause, `loop` repeats.
    static Engine::Sequence PlayBounce(Engine::Transform& target, float duration, float multiplier, bool loop,
                                       bool delay = false, float delayDuration = 0.0f);
    /// A 2-degree rock about the depth axis, back and forth when looping.
    static Engine::Sequence PlayWiggle(Engine::Transform& target, float wiggleDuration, bool loop, bool delay = false,
                                       float delayDuration = 0.0f);
    /// A hop of 25 units with squash and stretch (the sequence answered), and a 10-degree rock beside it.
    static Engine::Sequence PlayWiggleJump(Engine::Transform& target, float duration, float jumpDelay, bool loop);
    /// Up and down by `amplitude` about the current height.
    static Engine::Sequence PlayFloating(Engine::Transform& target, float amplitude, float duration, bool loop);
};

}  // namespace Kestrum::Toolkit
