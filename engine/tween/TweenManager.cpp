/*
 * Advances the tweens of one engine on each tween phase and drops those that have ended or moved
 * into a sequence. Callbacks may add or kill tweens in the middle of an update, so the running
 * list stays unchanged until the loop is over: new tweens wait in _added, killed ones are only
 * marked, and Compact then settles both. The kill calls share KillWhere, which works at any time,
 * inside an update or outside.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

namespace Kestrum::Engine {

TweenManager::TweenManager(FramePhases& phases) : _phases(phases) {
    _phaseSubscription = phases.TweenPhase.Subscribe([this] { Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
    _current = this;
}

TweenManager::~TweenManager() {
    // The subscribed lambda holds this, so it has to go before the manager does; the phases must
    // outlive the manager.
    _phases.TweenPhase.Unsubscribe(_phaseSubscription);
    // A manager made later may have taken over _current, and that one must stay.
    if (_current == this) _current = nullptr;
    // Nothing is completed or called at shutdown: the objects tweened may be gone already.
    for (auto& t : _tweens) t->killed = true;
    for (auto& t : _added) t->killed = true;
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    if (_updating)
        _added.push_back(std::move(tween));
    else
        _tweens.push_back(std::move(tween));
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    _updating = true;
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore& t = *_tweens[i];
        if (t.killed || t.parent) continue;
        // Tested before the pause, so a paused tween also dies with its target or link; OnKill
        // runs, OnComplete does not.
        if (!t.LinksAlive()) {
            t.MarkKilled(true);
            continue;
        }
        if (t.paused || (t.complete && !t.autoKill)) continue;
        try {
            t.Advance(t.unscaled ? unscaledDeltaTime : deltaTime);
        } catch (const std::exception& e) {
            Log::Error("[Tween] A tween callback failed: {0}", e.what());
            // A throwing callback ends only its own tween, without OnKill; the others still play
            // this frame.
            t.MarkKilled(false);
        } catch (...) {
            Log::Error("[Tween] A tween callback failed");
            t.MarkKilled(false);
        }
        // Does nothing for a tween killed during Advance, since MarkKilled acts only once.
        if (t.complete && t.autoKill) t.MarkKilled(true);
    }
    _updating = false;
    Compact();
}

void TweenManager::Compact() {
    std::erase_if(_tweens, [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->parent; });
    for (auto& t : _added) _tweens.push_back(std::move(t));
    _added.clear();
    // The second pass catches tweens that were killed or nested while they waited in _added.
    std::erase_if(_tweens, [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->parent; });
}

template <class P>
int TweenManager::KillWhere(P predicate, bool complete) {
    int n = 0;
    // Kill callbacks may make or kill tweens: work on a copy.
    std::vector<std::shared_ptr<TweenCore>> all = _tweens;
    all.insert(all.end(), _added.begin(), _added.end());
    for (auto& t : all) {
        // Tested at each tween's turn, so one that an earlier kill callback has ended is not
        // counted.
        if (t->killed || t->parent || !predicate(*t)) continue;
        t->Kill(complete);
        ++n;
    }
    // During an update the tween whose callback is running may be among the dead, and erasing it
    // could free it under that callback; Update compacts after its loop.
    if (!_updating) Compact();
    return n;
}

int TweenManager::KillTarget(const void* target, bool complete) {
    // Null is the target of tweens that were given none, so it must not match them.
    if (!target) return 0;
    return KillWhere([target](const TweenCore& t) { return t.target == target; }, complete);
}

int TweenManager::KillId(std::string_view id, bool complete) {
    // Likewise an empty id means no id and matches nothing.
    return KillWhere([id](const TweenCore& t) { return !t.id.empty() && t.id == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const TweenCore&) { return true; }, complete);
}

bool TweenManager::IsTweening(const void* target) const {
    if (!target) return false;
    // Paused tweens and completed ones kept alive count as well.
    auto match = [target](const std::shared_ptr<TweenCore>& t) {
        return !t->killed && !t->parent && t->target == target;
    };
    return std::any_of(_tweens.begin(), _tweens.end(), match) || std::any_of(_added.begin(), _added.end(), match);
}

std::size_t TweenManager::ActiveCount() const {
    std::size_t n = 0;
    for (auto& t : _tweens) n += (!t->killed && !t->parent) ? 1 : 0;
    for (auto& t : _added) n += (!t->killed && !t->parent) ? 1 : 0;
    return n;
}

}  // namespace Kestrum::Engine
