/*
 * Creates value tweens and passes the static kill and query calls on to the TweenManager. Make is
 * the one place here where a core is built: it checks its inputs, sets the default ease, registers
 * the core and returns a handle. DelayedCall reuses it with a tween that has nothing to animate.
 * Without a manager, creation logs an error and gives an empty handle, while the kill calls answer
 * 0.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace Kestrum::Engine {

template <TweenValue T>
Tween Tween::Make(std::function<T()> getter, std::function<void(const T&)> setter, const T& end, float duration) {
    TweenManager* manager = TweenManager::Instance();
    if (!manager) {
        Log::Error("[Tween] No engine is running: the tween is not played");
        return {};
    }
    if (!getter || !setter) {
        Log::Warning("[Tween] A tween needs a getter and a setter");
        return {};
    }
    auto core = std::make_shared<ValueTweenCore<T>>(std::move(getter), std::move(setter), end, duration);
    // Set before the handle is returned, so a SetEase chained by the caller overrides it.
    core->ease = manager->defaultEase;
    manager->Add(core);
    return Tween(core);
}

// Make's body exists only in this file while To calls it from the header, so each supported type
// has to be instantiated here. A new one without its line fails at link time.
template Tween Tween::Make<float>(std::function<float()>, std::function<void(const float&)>, const float&, float);
template Tween Tween::Make<glm::vec2>(std::function<glm::vec2()>, std::function<void(const glm::vec2&)>,
                                      const glm::vec2&, float);
template Tween Tween::Make<glm::vec3>(std::function<glm::vec3()>, std::function<void(const glm::vec3&)>,
                                      const glm::vec3&, float);
template Tween Tween::Make<glm::vec4>(std::function<glm::vec4()>, std::function<void(const glm::vec4&)>,
                                      const glm::vec4&, float);
template Tween Tween::Make<glm::quat>(std::function<glm::quat()>, std::function<void(const glm::quat&)>,
                                      const glm::quat&, float);

Tween Tween::DelayedCall(float delay, std::function<void()> callback, bool unscaled) {
    // An empty tween that only waits.
    auto tween = Make<float>([] { return 0.0f; }, [](const float&) {}, 0.0f, 0.0f);
    tween.SetDelay(delay).SetUpdate(unscaled).OnComplete(std::move(callback));
    return tween;
}

int Tween::KillTweensOf(const void* target, bool complete) {
    auto* manager = TweenManager::Find();
    return manager ? manager->KillTarget(target, complete) : 0;
}

int Tween::KillById(std::string_view id, bool complete) {
    auto* manager = TweenManager::Find();
    return manager ? manager->KillId(id, complete) : 0;
}

int Tween::KillAll(bool complete) {
    auto* manager = TweenManager::Find();
    return manager ? manager->KillAll(complete) : 0;
}

bool Tween::IsTweening(const void* target) {
    auto* manager = TweenManager::Find();
    // No manager means nothing can be playing, so the answer is false.
    return manager && manager->IsTweening(target);
}

}  // namespace Kestrum::Engine
