/*
 * Plays a list of timed items, each a nested tween or a callback, as one tween. Insert and its
 * siblings fill the list until the first update, and Startup sorts it by start time. From then on
 * Apply turns a loop index and local time into an eased timeline position, and Drive moves the
 * items from the previous position to the new one. `_timeline` and `_lastLoop` carry that position
 * between calls, so callbacks fire on being crossed and not on being passed over again.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace Kestrum::Engine {

// The length starts at zero and grows with each item. The linear ease makes timeline seconds match
// played seconds until a caller sets another.
SequenceCore::SequenceCore() : TweenCore(0.0f) { ease = Ease::Linear; }

SequenceCore::~SequenceCore() {
    // Nested tweens are shared and can outlive the sequence, so their plain back pointers are
    // cleared here.
    for (auto& item : _items)
        if (item.tween) item.tween->parent = nullptr;
}

bool SequenceCore::CanChange() const {
    if (updated || killed) {
        Log::Warning("[Tween] A sequence can't be changed once it has started playing");
        return false;
    }
    return true;
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!CanChange()) return false;
    if (!tween || tween->killed) {
        Log::Warning("[Tween] Can't add a dead tween to a sequence");
        return false;
    }
    if (tween.get() == this || tween->parent) {
        Log::Warning("[Tween] A tween can be in one sequence only");
        return false;
    }
    // Walks up the enclosing sequences: nesting an ancestor here would make the two own and drive
    // each other without end.
    for (const SequenceCore* p = parent; p; p = p->parent)
        if (p == tween.get()) {
            Log::Warning("[Tween] A sequence can't contain itself");
            return false;
        }
    // An endless tween has no finite length to place on the timeline, so this must come before
    // FullDuration is used below.
    if (tween->loops < 0) {
        Log::Warning("[Tween] Endless loops are played once inside a sequence");
        tween->loops = 1;
    }
    tween->parent = this;
    tween->paused = false;
    at = std::max(at, 0.0);
    _items.push_back({at, tween, {}});
    lastInsertTime = at;
    // A 0.5 s tween at 1.0 grows a 1.2 s timeline to 1.5, while one at 0.2 ends at 0.7 and leaves
    // it at 1.2.
    ExtendTo(at + tween->FullDuration());
    return true;
}

bool SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    if (!CanChange() || !callback) return false;
    at = std::max(at, 0.0);
    _items.push_back({at, nullptr, std::move(callback)});
    lastInsertTime = at;
    ExtendTo(at);
    return true;
}

void SequenceCore::ShiftAll(double seconds) {
    if (!CanChange()) return;
    for (auto& item : _items) item.start += seconds;
    lastInsertTime += seconds;
    duration += static_cast<float>(seconds);
}

void SequenceCore::ExtendTo(double seconds) { duration = std::max(duration, static_cast<float>(seconds)); }

void SequenceCore::MarkKilled(bool notify) {
    if (killed) return;
    TweenCore::MarkKilled(notify);
    for (auto& item : _items)
        if (item.tween) item.tween->MarkKilled(false);
}

// The stable sort keeps items with equal starts in the order they were added. Drive and Rewind
// rely on this order when they walk the list.
void SequenceCore::Startup() {
    // Earlier tweens first, so that a tween starting later captures what the earlier ones left.
    std::stable_sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
}

void SequenceCore::Drive(double from, double to, bool includeFrom, bool silent) {
    if (to >= from) {
        for (std::size_t i = 0; i < _items.size() && !killed; ++i) {
            Item& item = _items[i];
            if (!item.tween) {
                bool crossed = (from < item.start || (includeFrom && from <= item.start)) && item.start <= to;
                if (crossed && !silent) item.callback();
                continue;
            }
            double end = item.start + item.Span();
            // A tween that was jumped over but never started is still driven to its end, so its
            // final value isn't lost.
            if (to < item.start || (from > end && item.tween->started)) continue;
            item.tween->GoTo(std::clamp(to - item.start, 0.0, item.Span()), silent);
        }
    } else {
        // Last first, so that when several tweens change the same value, the earliest one restores
        // it last.
        for (std::size_t i = _items.size(); i-- > 0 && !killed;) {
            Item& item = _items[i];
            if (!item.tween) {
                if (to <= item.start && item.start < from && !silent) item.callback();
                continue;
            }
            double end = item.start + item.Span();
            if (from < item.start || to > end || !item.tween->started) continue;
            item.tween->GoTo(std::clamp(to - item.start, 0.0, item.Span()), silent);
        }
    }
}

void SequenceCore::Rewind() {
    for (std::size_t i = _items.size(); i-- > 0;)
        if (_items[i].tween && _items[i].tween->started) _items[i].tween->GoTo(0.0, true);
}

void SequenceCore::Apply(int loopIndex, double local, bool silent) {
    const double d = duration;
    // Odd yoyo loops are mirrored before easing: with d = 2, loop 1 at 0.5 s reads position 1.5.
    // An empty timeline stays at 0 and avoids dividing by zero.
    auto timelineAt = [&](int loop, double at) {
        double pos = (loopType == LoopType::Yoyo && (loop % 2) == 1) ? d - at : at;
        return d > 0.0 ? d * EaseValue(ease, static_cast<float>(pos / d), overshoot) : 0.0;
    };
    double target = timelineAt(loopIndex, local);
    if (!_applied) {
        _applied = true;
        Drive(0.0, target, true, silent);
    } else if (loopIndex == _lastLoop) {
        Drive(_timeline, target, false, silent);
    } else if (loopIndex > _lastLoop) {
        // Finish the loop that was playing, then go on from the start of the new one.
        double endOfLast = timelineAt(_lastLoop, d);
        Drive(_timeline, endOfLast, false, silent);
        if (loopType == LoopType::Yoyo) {
            double startOfNew = timelineAt(loopIndex, 0.0);
            // Neighbouring yoyo loops join at the same point. They differ when a loop was skipped:
            // from loop 0 to loop 2 the position must go from d back to 0, which is done silently.
            if (startOfNew != endOfLast) {
                Drive(endOfLast, startOfNew, false, true);
            }
            Drive(startOfNew, target, false, silent);
        } else {
            // Tweens go back to their starts without firing callbacks. The drive from 0 then
            // includes 0, so callbacks placed there fire again in the new loop.
            Rewind();
            Drive(0.0, target, true, silent);
        }
    } else {
        // Going back to an earlier loop has no path to retrace, so the timeline is reset and
        // replayed from 0 up to the target.
        Rewind();
        Drive(0.0, target, true, silent);
    }
    _timeline = target;
    _lastLoop = loopIndex;
}

}  // namespace Kestrum::Engine
