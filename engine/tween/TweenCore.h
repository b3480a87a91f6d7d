#pragma once
// The playing state behind a tween handle: timing, loops, callbacks and lifetime links. Value
// tweens and sequences derive from it. Handles keep weak references; the TweenManager (or the
// sequence a tween was put into) owns it.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace Kestrum::Engine {

class SequenceCore;

class TweenCore {
public:
    explicit TweenCore(float duration);
    virtual ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings.
    float duration = 0.0f;  ///< one loop, in seconds
    float delay = 0.0f;
    int loops = 1;  ///< -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = DefaultOvershoot;
    bool relative = false;
    bool unscaled = false;
    bool autoKill = true;
    bool paused = false;
    std::string id;
    const void* target = nullptr;
    std::shared_ptr<LifeToken> targetLife;  ///< the tween never touches its target once this is dead
    std::shared_ptr<LifeToken> linkLife;    ///< the tween dies with this object

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    // State.
    bool killed = false;
    bool started = false;  ///< start values captured (after the delay)
    bool complete = false;
    bool updated = false;            ///< played at least once: a sequence can't be changed any more
    SequenceCore* parent = nullptr;  ///< set while nested in a sequence
    double position = -1.0;          ///< seconds since play began (delay included); -1 before the first update

    /// Delay plus all loops; infinite for endless loops.
    double FullDuration() const;
    /// False once the target or the linked object was destroyed.
    bool LinksAlive() const;
    int CompletedLoops() const;

    /// Plays `dt` seconds further.
    void Advance(double dt);
    /// Moves to `where` (seconds since play began) and applies the values there; `silent` skips
    /// the callbacks (used to rewind nested tweens).
    void GoTo(double where, bool silent = false);
    /// Ends the tween; with `complete` it first jumps to its end (callbacks included).
    void Kill(bool complete);
    /// Marks it (and what it contains) dead; `notify` runs OnKill.
    virtual void MarkKilled(bool notify);

    /// Turns a value tween into a From tween (from the end value to the current one). False for sequences.
    virtual bool MakeFrom(bool fromRelative);

protected:
    /// Captures start values; called once, when play first reaches the end of the delay.
    virtual void Startup() = 0;
    /// Applies loop `loopIndex` at `local` seconds into it (0..duration).
    virtual void Apply(int loopIndex, double local, bool silent) = 0;
};

}  // namespace Kestrum::Engine
