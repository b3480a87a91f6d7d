#pragma once
// A timeline of tweens, pauses and callbacks played as one tween. Its own ease reshapes the
// whole timeline; its loops replay (or, with yoyo, reverse) the whole timeline.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace Kestrum::Engine {

class SequenceCore : public TweenCore {
public:
    SequenceCore();
    ~SequenceCore() override;

    /// Puts `tween` on the timeline at `at` seconds; false (with a warning) when it can't be.
    bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
    bool InsertCallback(double at, std::function<void()> callback);
    /// Moves everything on the timeline later by `seconds`.
    void ShiftAll(double seconds);
    /// Grows the timeline to at least `seconds` (a pause at its end).
    void ExtendTo(double seconds);
    double lastInsertTime = 0.0;  ///< where Join puts the next tween

    void MarkKilled(bool notify) override;

protected:
    void Startup() override;
    void Apply(int loopIndex, double local, bool silent) override;

private:
    struct Item {
        double start = 0.0;
        std::shared_ptr<TweenCore> tween;  // or a callback
        std::function<void()> callback;
        double Span() const { return tween ? tween->FullDuration() : 0.0; }
    };

    bool CanChange() const;
    /// Plays the timeline from `from` to `to` (either way), positioning the tweens crossed and firing crossed
    /// callbacks.
    void Drive(double from, double to, bool includeFrom, bool silent);
    /// Puts every started tween back to its start, last first.
    void Rewind();

    std::vector<Item> _items;
    double _timeline = 0.0;  // last eased timeline position
    int _lastLoop = 0;
    bool _applied = false;
};

}  // namespace Kestrum::Engine
