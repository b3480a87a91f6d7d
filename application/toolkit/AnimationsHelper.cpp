/*
 * Builds tweens and sequences that start from the target's state at the moment of the call.
 * Position and bounce scale are read once and used as the rest pose, so starting one while another
 * still moves the same target makes the halfway pose the new rest pose. Looping variants use -1,
 * which repeats without end, and choose Restart or Yoyo by how their last step meets their first.
 */
#include "application/toolkit/AnimationsHelper.h"

#include <cmath>
#include <memory>

#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"

namespace Kestrum::Toolkit {

using Engine::Ease;
using Engine::LoopType;
using Engine::Sequence;
using Engine::Tween;

Tween AnimationsHelper::PlayTextCounter(Engine::Text& text, int from, int to, float duration,
                                        const std::string& additionalText) {
    text.SetText(Engine::Format("{0}{1}", from, additionalText));
    // Getter and setter share this value on the heap because both lambdas outlive the call.
    auto value = std::make_shared<float>(static_cast<float>(from));
    Engine::Ref<Engine::Text> label(&text);
    return Tween::To<float>(
               [value] { return *value; },
               [value, label, additionalText](const float& v) {
                   *value = v;
                   // The label can be destroyed while the tween is alive, so it is checked before
                   // the write. Rounding to the nearest integer shows 2.6 as 3.
                   if (label)
                       label->SetText(Engine::Format("{0}{1}", static_cast<int>(std::lround(v)), additionalText));
               },
               static_cast<float>(to), duration)
        .SetEase(Ease::Linear)
        .SetTarget(&text, text.Life());
}

Sequence AnimationsHelper::PlayBounce(Engine::Transform& target, float duration, float multiplier, bool loop,
                                      bool delay, float delayDuration) {
    const glm::vec3 s = target.localScale();
    const float step = duration / 4.0f;
    Sequence sequence = Sequence::Create();
    // With scale 1, multiplier 0.1 and duration 0.4, the scale goes to 0.9, 1.1, 0.9 and back to 1
    // in steps of 0.1 seconds. Ending on the original scale is what lets Restart loop without a
    // jump.
    sequence.Append(Engine::TweenScale(target, s * (1.0f - multiplier), step).SetEase(Ease::OutSine))
        .Append(Engine::TweenScale(target, s * (1.0f + multiplier), step).SetEase(Ease::InSine))
        .Append(Engine::TweenScale(target, s * (1.0f - multiplier), step).SetEase(Ease::OutSine))
        .Append(Engine::TweenScale(target, s, step).SetEase(Ease::InSine));
    if (delay) sequence.AppendInterval(delayDuration);
    if (loop) sequence.SetLoops(-1, LoopType::Restart);
    sequence.SetTarget(&target, target.gameObject().Life());
    return sequence;
}

Sequence AnimationsHelper::PlayWiggle(Engine::Transform& target, float wiggleDuration, bool loop, bool delay,
                                      float delayDuration) {
    const glm::vec3 e = target.localEulerAngles();
    Sequence sequence = Sequence::Create();
    // The roll angles are absolute, not offsets from the current roll; only the x and y angles are
    // preserved.
    sequence.Append(Engine::TweenLocalRotate(target, {e.x, e.y, 2.0f}, wiggleDuration / 2.0f))
        .Append(Engine::TweenLocalRotate(target, {e.x, e.y, -2.0f}, wiggleDuration / 2.0f));
    if (delay) sequence.AppendInterval(delayDuration);
    sequence.SetEase(Ease::InOutSine);
    // Yoyo plays the sequence backwards on alternate passes, so the turn from 2 to -2 is retraced
    // instead of snapping back to the start.
    if (loop) sequence.SetLoops(-1, LoopType::Yoyo);
    sequence.SetTarget(&target, target.gameObject().Life());
    return sequence;
}

Sequence AnimationsHelper::PlayWiggleJump(Engine::Transform& target, float duration, float jumpDelay, bool loop) {
    const glm::vec3 e = target.localEulerAngles();
    Engine::TweenLocalRotate(target, {e.x, e.y, 10.0f}, duration / 2.0f)
        .SetEase(Ease::InOutSine)
        .SetLoops(loop ? -1 : 2, LoopType::Yoyo);

    const float step = duration / 5.0f;
    const float y = target.localPosition().y;
    Sequence jump = Sequence::Create();
    // Join runs the scale beside the move just appended. With duration 1 a step is 0.2 seconds:
    // rise 0.2, fall 0.2, recovery 0.12, so the hop takes 0.52 seconds before jumpDelay. The
    // scales are absolute and settle at 1 whatever scale the target had.
    jump.Append(Engine::TweenLocalMoveY(target, y + 25.0f, step).SetEase(Ease::OutQuad))
        .Join(Engine::TweenScale(target, glm::vec3(0.85f, 1.15f, 1.0f), step).SetEase(Ease::OutSine))
        .Append(Engine::TweenLocalMoveY(target, y, step).SetEase(Ease::InQuad))
        .Join(Engine::TweenScale(target, glm::vec3(1.25f, 0.75f, 1.0f), step).SetEase(Ease::InSine))
        .Append(Engine::TweenScale(target, glm::vec3(1.0f), 0.6f * step).SetEase(Ease::OutBack, 1.3f))
        .AppendInterval(jumpDelay);
    if (loop) jump.SetLoops(-1, LoopType::Restart);
    jump.SetTarget(&target, target.gameObject().Life());
    return jump;
}

Sequence AnimationsHelper::PlayFloating(Engine::Transform& target, float amplitude, float duration, bool loop) {
    const float y = target.localPosition().y;
    const float step = duration / 4.0f;
    Sequence sequence = Sequence::Create();
    sequence.Append(Engine::TweenLocalMoveY(target, y + amplitude, step))
        .Append(Engine::TweenLocalMoveY(target, y, step))
        .Append(Engine::TweenLocalMoveY(target, y - amplitude, step))
        .Append(Engine::TweenLocalMoveY(target, y, step));
    // The path begins and ends at y, so the reversed pass continues smoothly, visiting the low
    // point first.
    if (loop) sequence.SetLoops(-1, LoopType::Yoyo);
    sequence.SetTarget(&target, target.gameObject().Life());
    return sequence;
}

}  // namespace Kestrum::Toolkit
