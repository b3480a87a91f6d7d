#pragma once
// Tween shortcuts for Transforms. Each tween targets its transform (Tween::KillTweensOf(&t) or
// KillTweens(t) stops them) and stops, without touching it, once its object is destroyed.
// Shortcuts for UI and camera properties are built the same way over Tween::To, e.g.
//   Tween TweenFade(CanvasGroup& g, float end, float duration) {
//       return Tween::To<float>([&g] { return g.alpha(); }, [&g](float a) { g.SetAlpha(a); }, end, duration)
//           .SetTarget(&g, g.Life());
//   }
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Tween.h"

namespace Kestrum::Engine {

class Transform;

/// World position.
Tween TweenMove(Transform& transform, const glm::vec3& end, float duration);
Tween TweenMoveX(Transform& transform, float end, float duration);
Tween TweenMoveY(Transform& transform, float end, float duration);
Tween TweenMoveZ(Transform& transform, float end, float duration);
/// Local position.
Tween TweenLocalMove(Transform& transform, const glm::vec3& end, float duration);
Tween TweenLocalMoveX(Transform& transform, float end, float duration);
Tween TweenLocalMoveY(Transform& transform, float end, float duration);
Tween TweenLocalMoveZ(Transform& transform, float end, float duration);
/// World rotation to Euler angles (degrees).
Tween TweenRotate(Transform& transform, const glm::vec3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
/// Local rotation to Euler angles (degrees).
Tween TweenLocalRotate(Transform& transform, const glm::vec3& endEuler, float duration,
                       RotateMode mode = RotateMode::Fast);
Tween TweenRotateQuaternion(Transform& transform, const glm::quat& end, float duration);
Tween TweenLocalRotateQuaternion(Transform& transform, const glm::quat& end, float duration);
/// Local scale.
Tween TweenScale(Transform& transform, const glm::vec3& end, float duration);
Tween TweenScale(Transform& transform, float end, float duration);
/// Shakes the scale by `punch` and back, `vibrato` times, dying out (`elasticity` 0..1: how far
/// it swings back past the start).
Tween TweenPunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);
/// Kills the tweens of `transform`; answers how many.
int KillTweens(Transform& transform, bool complete = false);

}  // namespace Kestrum::Engine
