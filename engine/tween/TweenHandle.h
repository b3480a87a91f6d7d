#pragma once
// What Tween and Sequence handles share: settings that chain (each answers the handle), control
// and state queries. A handle is weak: once its tween has ended every call does nothing and the
// queries answer "not active", so keeping a handle after the tween finished is safe.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace Kestrum::Engine {

class TweenCore;
class GameObject;
class Component;

template <class Self>
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenCore> core) : _core(std::move(core)) {}

    Self& SetEase(Ease ease, float overshoot = DefaultOvershoot);
    /// Seconds before it starts (start values are read when the delay is over).
    Self& SetDelay(float seconds);
    /// `loops` plays in all; -1 loops forever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// The end value is taken as a change from the start value.
    Self& SetRelative(bool relative = true);
    /// Plays from the given end value back to the current one; the target jumps to the start at once.
    Self& From(bool relative = false);
    /// The tween dies with `object`, without completing and without touching it again.
    Self& SetLink(const GameObject& object);
    Self& SetLink(const Component& component);
    /// True: plays in real time, unaffected by the time scale.
    Self& SetUpdate(bool unscaled);
    Self& SetId(std::string id);
    /// What KillTweensOf finds it by; with `life`, the tween stops once that object is gone.
    Self& SetTarget(const void* target, std::shared_ptr<LifeToken> life = nullptr);
    /// False keeps a completed tween alive (it can be restarted) until killed.
    Self& SetAutoKill(bool autoKill);
    Self& OnStart(std::function<void()> callback);
    Self& OnUpdate(std::function<void()> callback);
    Self& OnComplete(std::function<void()> callback);
    Self& OnKill(std::function<void()> callback);

    /// Ends it; with `complete` it first jumps to its end and runs OnComplete.
    void Kill(bool complete = false);
    /// Jumps to the end (OnComplete runs); an auto-killed tween then ends.
    void Complete();
    void Pause();
    void Play();
    /// Back to the start (delay included) and playing.
    void Restart();

    bool IsActive() const;
    /// Active, not paused and not complete (the delay counts as playing).
    bool IsPlaying() const;
    bool IsComplete() const;
    /// One loop (or all loops and the delay with `includeLoops`); endless loops answer infinity.
    float Duration(bool includeLoops = true) const;
    /// Seconds played, delay included.
    float Elapsed() const;
    int CompletedLoops() const;
    explicit operator bool() const { return IsActive(); }

    /// The playing state (engine internals, tests).
    std::shared_ptr<TweenCore> Core() const;

protected:
    Self& self() { return static_cast<Self&>(*this); }
    std::weak_ptr<TweenCore> _core;
};

class Tween;
class Sequence;
extern template class TweenHandle<Tween>;
extern template class TweenHandle<Sequence>;

}  // namespace Kestrum::Engine
