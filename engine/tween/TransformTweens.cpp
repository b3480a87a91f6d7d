/*
 * Builds tweens for a Transform from getter and setter lambdas passed to Tween::To. The lambdas
 * hold the transform by reference, so each tween goes through Targeted, which attaches the
 * transform's address and its object's life token. That address is also the key KillTweens
 * searches by. Single-axis moves share MoveAxis, and the Euler rotations either hand over to the
 * quaternion versions or tween the angles themselves.
 */
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Kestrum::Engine {
namespace {

// A new shortcut must pass through here as well: without it KillTweens can't find the tween, and
// nothing ties the captured reference to the life of its object.
Tween Targeted(Tween tween, Transform& transform) { return tween.SetTarget(&transform, transform.gameObject().Life()); }

// `Axis` indexes the vector: 0 is x, 1 is y and 2 is z. `local` picks the space for reading and
// writing alike, since mixing the two would start the tween from the wrong value.
template <int Axis>
Tween MoveAxis(Transform& t, float end, float duration, bool local) {
    auto get = [&t, local] { return (local ? t.localPosition() : t.position())[Axis]; };
    auto set = [&t, local](const float& v) {
        // The whole position is read afresh on each write and only one component replaced, so
        // tweens on x and y can run together without undoing each other.
        glm::vec3 p = local ? t.localPosition() : t.position();
        p[Axis] = v;
        if (local)
            t.SetLocalPosition(p);
        else
            t.SetPosition(p);
    };
    return Targeted(Tween::To<float>(get, set, end, duration), t);
}

}  // namespace

Tween TweenMove(Transform& t, const glm::vec3& end, float duration) {
    return Targeted(Tween::To<glm::vec3>([&t] { return t.position(); }, [&t](const glm::vec3& p) { t.SetPosition(p); },
                                         end, duration),
                    t);
}
Tween TweenMoveX(Transform& t, float end, float duration) { return MoveAxis<0>(t, end, duration, false); }
Tween TweenMoveY(Transform& t, float end, float duration) { return MoveAxis<1>(t, end, duration, false); }
Tween TweenMoveZ(Transform& t, float end, float duration) { return MoveAxis<2>(t, end, duration, false); }

Tween TweenLocalMove(Transform& t, const glm::vec3& end, float duration) {
    return Targeted(Tween::To<glm::vec3>([&t] { return t.localPosition(); },
                                         [&t](const glm::vec3& p) { t.SetLocalPosition(p); }, end, duration),
                    t);
}
Tween TweenLocalMoveX(Transform& t, float end, float duration) { return MoveAxis<0>(t, end, duration, true); }
Tween TweenLocalMoveY(Transform& t, float end, float duration) { return MoveAxis<1>(t, end, duration, true); }
Tween TweenLocalMoveZ(Transform& t, float end, float duration) { return MoveAxis<2>(t, end, duration, true); }

Tween TweenRotate(Transform& t, const glm::vec3& endEuler, float duration, RotateMode mode) {
    // As a rotation, 360 degrees equals 0, so a full turn is lost once the angles become a
    // quaternion. The other path below tweens the three angles as plain numbers, so y going from 0
    // to 360 passes through 180 and makes the turn.
    if (mode == RotateMode::Fast) return TweenRotateQuaternion(t, EulerToQuat(endEuler), duration);
    return Targeted(Tween::To<glm::vec3>([&t] { return t.eulerAngles(); },
                                         [&t](const glm::vec3& e) { t.SetEulerAngles(e); }, endEuler, duration),
                    t);
}

Tween TweenLocalRotate(Transform& t, const glm::vec3& endEuler, float duration, RotateMode mode) {
    // Same choice as in TweenRotate, but read and written relative to the parent.
    if (mode == RotateMode::Fast) return TweenLocalRotateQuaternion(t, EulerToQuat(endEuler), duration);
    return Targeted(Tween::To<glm::vec3>([&t] { return t.localEulerAngles(); },
                                         [&t](const glm::vec3& e) { t.SetLocalEulerAngles(e); }, endEuler, duration),
                    t);
}

Tween TweenRotateQuaternion(Transform& t, const glm::quat& end, float duration) {
    return Targeted(Tween::To<glm::quat>([&t] { return t.rotation(); }, [&t](const glm::quat& q) { t.SetRotation(q); },
                                         end, duration),
                    t);
}

Tween TweenLocalRotateQuaternion(Transform& t, const glm::quat& end, float duration) {
    return Targeted(Tween::To<glm::quat>([&t] { return t.localRotation(); },
                                         [&t](const glm::quat& q) { t.SetLocalRotation(q); }, end, duration),
                    t);
}

Tween TweenScale(Transform& t, const glm::vec3& end, float duration) {
    return Targeted(Tween::To<glm::vec3>([&t] { return t.localScale(); },
                                         [&t](const glm::vec3& s) { t.SetLocalScale(s); }, end, duration),
                    t);
}

// Uses the same end for all three axes: 1.2 becomes (1.2, 1.2, 1.2), even if the current scale is
// uneven.
Tween TweenScale(Transform& t, float end, float duration) { return TweenScale(t, glm::vec3(end), duration); }

// The tweened value is only the progress p from 0 to 1, and the setter computes the scale from it.
// With vibrato 10, p = 0.05 is the first peak: the sine is 1 and the offset is 0.95 * punch. At p
// = 0.15 the sine is -1, so with elasticity 0.5 the offset is -0.425 * punch. At p = 1 the fading
// factor is 0, which brings back the starting scale.
Tween TweenPunchScale(Transform& t, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    // A linear progress drives a decaying oscillation around the scale the tween started from.
    auto start = std::make_shared<std::optional<glm::vec3>>();
    // At least one swing, since zero would make the sine 0 throughout and nothing would move.
    const float swings = static_cast<float>(std::max(vibrato, 1));
    const float back = std::clamp(elasticity, 0.0f, 1.0f);
    auto set = [&t, start, punch, swings, back](const float& p) {
        // The scale is captured at the first write and not on creation, so changes made during a
        // delay or by earlier tweens count. The shared pointer lets copies of the setter use the
        // same captured value.
        if (!*start) *start = t.localScale();
        float wave = std::sin(p * swings * std::numbers::pi_v<float>);
        if (wave < 0.0f) wave *= back;
        t.SetLocalScale(**start + punch * wave * (1.0f - p));
    };
    // Make gives each tween the manager's default ease, so linear is set explicitly here; another
    // ease would space the swings unevenly.
    return Targeted(Tween::To<float>([] { return 0.0f; }, set, 1.0f, duration), t).SetEase(Ease::Linear);
}

// Matches by address, so it also stops tweens made elsewhere that were given this transform as
// their target.
int KillTweens(Transform& t, bool complete) { return Tween::KillTweensOf(&t, complete); }

}  // namespace Kestrum::Engine
