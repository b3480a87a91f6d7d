/*
 * Builds a sequence's timeline through a chainable handle. Create registers a new SequenceCore
 * with the manager, and each later call locks the handle's core, picks a start time and leaves the
 * checks and the storing to the core. Two core fields steer placement: `duration` is where
 * appended items go, and `lastInsertTime` is where Join goes. A call on a dead or empty handle
 * changes nothing and still returns the handle.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"

namespace Kestrum::Engine {
namespace {

// The cast is unchecked, so the handle must have been made from a SequenceCore. The raw pointer is
// valid only while the caller holds `core`, which is why each method keeps it in a local.
SequenceCore* AsSequence(const std::shared_ptr<TweenCore>& core) {
    return core && !core->killed ? static_cast<SequenceCore*>(core.get()) : nullptr;
}

}  // namespace

Sequence Sequence::Create() {
    TweenManager* manager = TweenManager::Instance();
    if (!manager) {
        Log::Error("[Tween] No engine is running: the sequence is not played");
        return {};
    }
    auto core = std::make_shared<SequenceCore>();
    manager->Add(core);
    return Sequence(core);
}

Sequence& Sequence::Append(const Tween& tween) {
    auto core = Core();
    if (auto* s = AsSequence(core)) s->Insert(s->duration, tween.Core());
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    auto core = Core();
    auto* s = AsSequence(core);
    auto inner = tween.Core();
    // A dead, already nested or identical tween is caught before ShiftAll, so the timeline doesn't
    // move for a tween that is then refused.
    if (!s || !inner || inner->killed || inner->parent || inner == core) {
        if (s) s->Insert(0.0, inner);  // logs why it can't
        return *this;
    }
    // Shift first, then insert: with a 0.2 s tween, an item at 0.5 moves to 0.7 and the new one
    // takes 0. The other order would shift the new tween too.
    s->ShiftAll(inner->FullDuration());
    s->Insert(0.0, inner);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    auto core = Core();
    if (auto* s = AsSequence(core)) s->Insert(s->lastInsertTime, tween.Core());
    return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    auto core = Core();
    if (auto* s = AsSequence(core)) s->Insert(seconds, tween.Core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto core = Core();
    // ExtendTo does no check of its own, so `updated` is tested here. A Join after this starts
    // together with the pause.
    if (auto* s = AsSequence(core); s && !s->updated) {
        s->lastInsertTime = s->duration;
        s->ExtendTo(s->duration + std::max(seconds, 0.0f));
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    auto core = Core();
    if (auto* s = AsSequence(core)) s->ShiftAll(std::max(seconds, 0.0f));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    auto core = Core();
    if (auto* s = AsSequence(core)) s->InsertCallback(s->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::PrependCallback(std::function<void()> callback) {
    auto core = Core();
    // A callback has no length, so nothing is shifted to make room for it.
    if (auto* s = AsSequence(core)) s->InsertCallback(0.0, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
    auto core = Core();
    if (auto* s = AsSequence(core)) s->InsertCallback(seconds, std::move(callback));
    return *this;
}

}  // namespace Kestrum::Engine
