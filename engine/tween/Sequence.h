#pragma once
// A timeline of tweens, pauses and callbacks played as one tween:
//   Sequence::Create().Append(TweenScale(t, 1.2f, 0.2f)).Join(fade).AppendInterval(1.0f)
//       .AppendCallback([] { ... }).SetLoops(-1).SetLink(gameObject());
// Tweens put into a sequence are played by it: control the sequence, not them. A sequence is
// built before it first plays (the frame it was made in); later changes are refused.
#include <functional>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace Kestrum::Engine {

class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<TweenCore> core) : TweenHandle<Sequence>(std::move(core)) {}

    static Sequence Create();

    /// After everything on the timeline.
    Sequence& Append(const Tween& tween);
    Sequence& Append(const Sequence& sequence) { return Append(sequence.AsTween()); }
    /// At the start; everything else moves later by its duration.
    Sequence& Prepend(const Tween& tween);
    Sequence& Prepend(const Sequence& sequence) { return Prepend(sequence.AsTween()); }
    /// At the same time as the tween, callback or pause added last.
    Sequence& Join(const Tween& tween);
    Sequence& Join(const Sequence& sequence) { return Join(sequence.AsTween()); }
    /// At `seconds` from the start.
    Sequence& Insert(float seconds, const Tween& tween);
    Sequence& Insert(float seconds, const Sequence& sequence) { return Insert(seconds, sequence.AsTween()); }
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& PrependCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);

    /// The same sequence seen as a tween (to nest it in another sequence).
    Tween AsTween() const { return Tween(_core); }
    operator Tween() const { return AsTween(); }  // NOLINT: a sequence is a tween
};

}  // namespace Kestrum::Engine
