#pragma once
// Plays the running tweens of one engine, once per frame in the engine's tween phase (after the
// scheduler tick, before LateUpdate). Made on first use.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/FramePhases.h"
#include "engine/tween/Ease.h"

namespace Kestrum::Engine {

class TweenCore;

class TweenManager : public EngineSubsystem {
public:
    explicit TweenManager(FramePhases& phases);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// The running engine's manager; null without one.
    static TweenManager* Instance() { return _current; }
    static TweenManager* Find() { return _current; }

    /// The ease of new tweens (sequences start linear).
    Ease defaultEase = Ease::OutQuad;

    /// Starts playing `tween` (from this frame's update when it is added before it).
    void Add(std::shared_ptr<TweenCore> tween);
    /// Advances every playing tween by the frame time (real time for unscaled ones).
    void Update(float deltaTime, float unscaledDeltaTime);

    int KillTarget(const void* target, bool complete);
    int KillId(std::string_view id, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const void* target) const;
    /// Tweens that are alive, not counting those nested in sequences.
    std::size_t ActiveCount() const;

private:
    template <class P>
    int KillWhere(P predicate, bool complete);
    void Compact();

    FramePhases& _phases;
    SubscriptionId _phaseSubscription = 0;
    std::vector<std::shared_ptr<TweenCore>> _tweens;
    std::vector<std::shared_ptr<TweenCore>> _added;  // made while updating; they play from the next frame
    bool _updating = false;
    bool _needsCompact = false;

    static inline TweenManager* _current = nullptr;
};

}  // namespace Kestrum::Engine
