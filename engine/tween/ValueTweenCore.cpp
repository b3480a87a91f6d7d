/*
 * Moves one value from a start to an end and hands each step to the setter. MakeFrom or Startup
 * fixes both ends before the first step; Apply then turns the time within a loop into an eased
 * share, blends the ends and adds the offset of incremental loops. Rotations have their own
 * helpers because they combine by multiplication, not addition.
 */
#include "engine/tween/ValueTweenCore.h"

namespace Kestrum::Engine {
namespace {

template <class T>
T Offset(const T& base, const T& change) {
    return base + change;
}
template <>
glm::quat Offset(const glm::quat& base, const glm::quat& change) {
    // The change is multiplied on the right, so it turns about the base's own axes.
    return glm::normalize(base * change);
}

template <class T>
T Interpolate(const T& from, const T& to, float share) {
    return from + (to - from) * share;  // Back and Elastic shares leave [0, 1]: no clamping
}
template <>
glm::quat Interpolate(const glm::quat& from, const glm::quat& to, float share) {
    return glm::normalize(glm::slerp(from, to, share));
}

// Incremental loops add the change once per finished loop.
template <class T>
T Increment(const T& value, const T& from, const T& to, int loops) {
    // From 2 to 5, a value of 3 in loop index 2 becomes 3 + 3 * 2 = 9.
    return value + (to - from) * static_cast<float>(loops);
}
template <>
glm::quat Increment(const glm::quat& value, const glm::quat& from, const glm::quat& to, int loops) {
    // The step that takes from to to, so step * from == to.
    glm::quat step = to * glm::inverse(from);
    glm::quat total{1.0f, 0.0f, 0.0f, 0.0f};
    // Recomputed at every step, so the cap bounds the work; beyond 64 loops the added turn stays
    // the same.
    for (int i = 0; i < loops && i < 64; ++i) total = step * total;
    return glm::normalize(total * value);
}

}  // namespace

// The end is kept twice: _end is overwritten when play is set up, while _endArgument stays as
// given.
template <TweenValue T>
ValueTweenCore<T>::ValueTweenCore(std::function<T()> getter, std::function<void(const T&)> setter, const T& end,
                                  float d)
    : TweenCore(d), _getter(std::move(getter)), _setter(std::move(setter)), _end(end), _endArgument(end) {}

template <TweenValue T>
bool ValueTweenCore<T>::MakeFrom(bool fromRelative) {
    if (started || !_getter || !_setter || !LinksAlive()) return false;
    // The current value becomes the end; the target jumps to the start at once.
    T current = _getter();
    // With a current value of 10 and an argument of 3, it plays from 3 to 10, or from 13 to 10
    // when relative.
    _start = fromRelative ? Offset(current, _endArgument) : _endArgument;
    _end = current;
    _isFrom = true;
    _setter(_start);
    return true;
}

template <TweenValue T>
void ValueTweenCore<T>::Startup() {
    // Both ends are already fixed, and the getter would now read the start value that MakeFrom
    // wrote.
    if (_isFrom) return;
    _start = _getter ? _getter() : T{};
    // From a start of 10, an argument of 3 ends at 13 when relative, otherwise at 3.
    _end = relative ? Offset(_start, _endArgument) : _endArgument;
}

template <TweenValue T>
void ValueTweenCore<T>::Apply(int loopIndex, double local, bool) {
    if (!_setter) return;
    // A zero duration counts as fully played, which also avoids dividing by zero.
    float progress = duration > 0.0f ? static_cast<float>(local / duration) : 1.0f;
    // Odd loops run backwards: a quarter into loop index 1 gives 0.75. Flipping before the ease
    // makes the way back retrace the way out.
    if (loopType == LoopType::Yoyo && (loopIndex % 2) == 1) progress = 1.0f - progress;
    T value = Interpolate(_start, _end, EaseValue(ease, progress, overshoot));
    if (loopType == LoopType::Incremental && loopIndex > 0) value = Increment(value, _start, _end, loopIndex);
    _setter(value);
}

template class ValueTweenCore<float>;
template class ValueTweenCore<glm::vec2>;
template class ValueTweenCore<glm::vec3>;
template class ValueTweenCore<glm::vec4>;
template class ValueTweenCore<glm::quat>;

}  // namespace Kestrum::Engine
