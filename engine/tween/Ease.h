#pragma once
// Easing curves: how a tween's progress (0 to 1 over its duration) becomes the share of the
// change applied. The standard curves of game tweening; the Back curves take an overshoot.
namespace Kestrum::Engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The overshoot of the Back curves unless a tween sets its own (about 10 % past the end).
inline constexpr float DefaultOvershoot = 1.70158f;

/// Eased share for progress `t`: exactly 0 at t <= 0 and 1 at t >= 1; Back and Elastic curves
/// leave [0, 1] in between.
float EaseValue(Ease ease, float t, float overshoot = DefaultOvershoot);

/// The curve's name, for logs.
const char* EaseName(Ease ease);

}  // namespace Kestrum::Engine
