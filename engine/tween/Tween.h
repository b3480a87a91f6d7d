#pragma once
// Tweens: a value moved from its current state to an end state over a duration, along an ease.
//   Tween::To<float>([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.35f)
//       .SetEase(Ease::OutBack).SetLink(gameObject()).OnComplete([] { ... });
// Tweens start by themselves and are updated once per frame after the scheduler tick; they
// are removed when complete (see SetAutoKill). They ease out (quad) unless told otherwise
// (TweenManager::defaultEase). Transform shortcuts are in TransformTweens.h.
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/tween/TweenHandle.h"
#include "engine/tween/ValueTweenCore.h"

namespace Kestrum::Engine {

class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenCore> core) : TweenHandle<Tween>(std::move(core)) {}

    /// Tweens whatever `getter` reads and `setter` writes to `end` over `duration` seconds.
    /// T is float, glm::vec2, glm::vec3, glm::vec4 (colours) or glm::quat.
    template <TweenValue T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(const T&)>> setter, const T& end, float duration) {
        return Make<T>(std::move(getter), std::move(setter), end, duration);
    }
    /// Calls `callback` after `delay` seconds.
    static Tween DelayedCall(float delay, std::function<void()> callback, bool unscaled = false);

    /// Kills the tweens made for `target` (shortcuts use the object they animate); answers how many.
    static int KillTweensOf(const void* target, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const void* target);

private:
    template <TweenValue T>
    static Tween Make(std::function<T()> getter, std::function<void(const T&)> setter, const T& end, float duration);
};

}  // namespace Kestrum::Engine
