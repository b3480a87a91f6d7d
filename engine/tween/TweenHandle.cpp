/*
 * Passes the chained settings, control calls and queries of a handle on to the TweenCore it weakly
 * refers to. Each call locks the weak reference first and keeps that strong reference until it
 * returns, so an ended tween turns the call into a no-op or a default answer. The setters ask only
 * for a live tween and so reach nested ones too, while the control calls go through Controllable,
 * which turns nested tweens away. Some settings are open only up to a certain point of play, which
 * the core's updated and started flags mark.
 */
#include "engine/tween/TweenHandle.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace Kestrum::Engine {
namespace {

// Settings and control act on tweens that are alive and not played by a sequence.
TweenCore* Controllable(const std::shared_ptr<TweenCore>& core, const char* what) {
    // An ended tween is a normal case for a handle, so it gives null without a warning.
    if (!core || core->killed) return nullptr;
    if (core->parent) {
        Log::Warning("[Tween] {0} on a tween inside a sequence has no effect: use the sequence", what);
        return nullptr;
    }
    // The raw pointer is good only as long as the caller keeps its own shared_ptr, which is why
    // the callers hold core in a local.
    return core.get();
}

}  // namespace

template <class Self>
std::shared_ptr<TweenCore> TweenHandle<Self>::Core() const {
    return _core.lock();
}

template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease, float overshoot) {
    // The ease is read each time a value is applied, so a change in mid-play shows at the next
    // step.
    if (auto core = Core(); core && !core->killed) {
        core->ease = ease;
        core->overshoot = overshoot;
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetDelay(float seconds) {
    // Position counts the delay as well, so the delay is fixed from the first update on, even
    // while it is still running. Negative delays become 0.
    if (auto core = Core(); core && !core->killed && !core->updated) core->delay = std::max(seconds, 0.0f);
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetLoops(int loops, LoopType type) {
    if (auto core = Core(); core && !core->killed) {
        // Any negative count becomes -1 (endless) and 0 becomes 1, so the core never gets a count
        // of 0 from here.
        core->loops = loops < 0 ? -1 : std::max(loops, 1);
        core->loopType = type;
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetRelative(bool relative) {
    // Startup reads this flag once to work out the end value, so it is closed after the start.
    if (auto core = Core(); core && !core->killed && !core->started) core->relative = relative;
    return self();
}

template <class Self>
Self& TweenHandle<Self>::From(bool relative) {
    // MakeFrom refuses sequences, started tweens, tweens without a getter or setter and those with
    // a dead link; a tween already killed gets no warning.
    if (auto core = Core(); core && !core->killed && !core->MakeFrom(relative))
        Log::Warning("[Tween] From applies to a value tween before it starts");
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetLink(const GameObject& object) {
    // There is one link per tween: a later SetLink, of either overload, replaces this one.
    if (auto core = Core(); core && !core->killed) core->linkLife = object.Life();
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetLink(const Component& component) {
    if (auto core = Core(); core && !core->killed) core->linkLife = component.Life();
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetUpdate(bool unscaled) {
    // The manager picks the clock anew each frame, so this can be switched during play.
    if (auto core = Core(); core && !core->killed) core->unscaled = unscaled;
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetId(std::string id) {
    if (auto core = Core(); core && !core->killed) core->id = std::move(id);
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetTarget(const void* target, std::shared_ptr<LifeToken> life) {
    if (auto core = Core(); core && !core->killed) {
        core->target = target;
        // Without a life token this also clears the token of an earlier target.
        core->targetLife = std::move(life);
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetAutoKill(bool autoKill) {
    // Turned on for a tween that is already complete and not paused, this ends it at the manager's
    // next update.
    if (auto core = Core(); core && !core->killed) core->autoKill = autoKill;
    return self();
}

template <class Self>
Self& TweenHandle<Self>::OnStart(std::function<void()> callback) {
    // Runs once per tween, when the delay is over; Restart leaves the started flag set, so it does
    // not run again.
    if (auto core = Core(); core && !core->killed) core->onStart = std::move(callback);
    return self();
}

template <class Self>
Self& TweenHandle<Self>::OnUpdate(std::function<void()> callback) {
    if (auto core = Core(); core && !core->killed) core->onUpdate = std::move(callback);
    return self();
}

template <class Self>
Self& TweenHandle<Self>::OnComplete(std::function<void()> callback) {
    // Restart clears the complete flag, so this runs again at the end of each replay.
    if (auto core = Core(); core && !core->killed) core->onComplete = std::move(callback);
    return self();
}

template <class Self>
Self& TweenHandle<Self>::OnKill(std::function<void()> callback) {
    // Runs when the tween finishes with auto-kill, is killed or loses a link, but not after a
    // callback threw or when the manager shuts down.
    if (auto core = Core(); core && !core->killed) core->onKill = std::move(callback);
    return self();
}

template <class Self>
void TweenHandle<Self>::Kill(bool complete) {
    auto core = Core();
    // With endless loops of a non-zero duration there is no end to jump to: the tween just dies,
    // even with complete set.
    if (auto* t = Controllable(core, "Kill")) t->Kill(complete);
}

template <class Self>
void TweenHandle<Self>::Complete() {
    auto core = Core();
    TweenCore* t = Controllable(core, "Complete");
    if (!t || t->complete || !t->LinksAlive() || t->loops < 0) return;
    // With a delay of 0.5, a duration of 2 and 3 loops this goes to 6.5, which applies loop index
    // 2 at its full 2 seconds.
    t->GoTo(t->FullDuration());
    // If a callback has killed the tween during the jump, MarkKilled returns at once and OnKill
    // does not run twice.
    if (t->autoKill) t->MarkKilled(true);
}

template <class Self>
void TweenHandle<Self>::Pause() {
    auto core = Core();
    if (auto* t = Controllable(core, "Pause")) t->paused = true;
}

template <class Self>
void TweenHandle<Self>::Play() {
    auto core = Core();
    if (auto* t = Controllable(core, "Play")) t->paused = false;
}

template <class Self>
void TweenHandle<Self>::Restart() {
    auto core = Core();
    TweenCore* t = Controllable(core, "Restart");
    if (!t) return;
    // The silent jump puts the start values back without callbacks. They are the ones captured at
    // the first start, as Startup does not run again.
    if (t->started) t->GoTo(0.0, true);
    t->position = 0.0;
    // Must come after the jump: for a zero duration without delay, GoTo(0) itself marks the tween
    // complete.
    t->complete = false;
    t->paused = false;
}

template <class Self>
bool TweenHandle<Self>::IsActive() const {
    auto core = Core();
    return core && !core->killed;
}

template <class Self>
bool TweenHandle<Self>::IsPlaying() const {
    auto core = Core();
    return core && !core->killed && !core->paused && !core->complete;
}

template <class Self>
bool TweenHandle<Self>::IsComplete() const {
    auto core = Core();
    // Killed is not tested, so a finished tween still answers true for as long as something owns
    // it.
    return core && core->complete;
}

template <class Self>
float TweenHandle<Self>::Duration(bool includeLoops) const {
    auto core = Core();
    if (!core) return 0.0f;
    // A delay of 0.5 and 3 loops of 2 seconds give 6.5 with loops, 2 without.
    return includeLoops ? static_cast<float>(core->FullDuration()) : core->duration;
}

template <class Self>
float TweenHandle<Self>::Elapsed() const {
    auto core = Core();
    // Position is -1 before the first update, which counts as 0. It is not clamped at the end, so
    // the last frame can leave it a little past the full duration.
    return core ? static_cast<float>(std::max(core->position, 0.0)) : 0.0f;
}

template <class Self>
int TweenHandle<Self>::CompletedLoops() const {
    auto core = Core();
    return core ? core->CompletedLoops() : 0;
}

// The member templates are defined only in this source file, so a further handle type needs its
// instantiation here.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

}  // namespace Kestrum::Engine
