#pragma once
// A tween of one value read by a getter and written by a setter: floats, vectors, colours and
// rotations (rotations turn along the shortest arc).
#include <concepts>
#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/TweenCore.h"

namespace Kestrum::Engine {

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3> ||
    std::same_as<T, glm::vec4> || std::same_as<T, glm::quat>;

template <TweenValue T>
class ValueTweenCore : public TweenCore {
public:
    ValueTweenCore(std::function<T()> getter, std::function<void(const T&)> setter, const T& end, float duration);

    bool MakeFrom(bool fromRelative) override;

protected:
    void Startup() override;
    void Apply(int loopIndex, double local, bool silent) override;

private:
    std::function<T()> _getter;
    std::function<void(const T&)> _setter;
    T _start{};
    T _end{};
    T _endArgument{};
    bool _isFrom = false;
};

extern template class ValueTweenCore<float>;
extern template class ValueTweenCore<glm::vec2>;
extern template class ValueTweenCore<glm::vec3>;
extern template class ValueTweenCore<glm::vec4>;
extern template class ValueTweenCore<glm::quat>;

}  // namespace Kestrum::Engine
