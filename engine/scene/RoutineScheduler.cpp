/*
 * Runs coroutines as routines tied to a host component. Start runs a routine to its first wait,
 * and ResumeAll then continues those whose wait is over. The finished flag and the coroutine frame
 * have separate ends: a routine that is stopped while executing is only flagged, and ResumeOne
 * frees its frame once control is back. Finished entries stay listed until the end of ResumeAll,
 * so index loops survive nested calls.
 */
#include "engine/scene/RoutineScheduler.h"

#include <variant>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace Kestrum::Engine {

namespace RoutineRuntime {
std::int64_t FrameCount() { return Time::frameCount(); }
double GameTime() { return Time::time(); }
double RealTime() { return Time::realtimeSinceStartup(); }
std::shared_ptr<RoutineState> Start(Component* host, Routine routine) {
    if (!World::Instance()) return nullptr;
    return World::Instance()->StartRoutine(host, std::move(routine));
}
}  // namespace RoutineRuntime

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown only to sort it by type; the exception ends this routine and doesn't reach the
        // scheduler.
        throw;
    } catch (const std::exception& e) {
        Log::Error("[Routine] A routine of {0} failed: {1}", host ? host->name() : std::string("?"), e.what());
    } catch (...) {
        Log::Error("[Routine] A routine of {0} failed", host ? host->name() : std::string("?"));
    }
}

std::shared_ptr<RoutineState> RoutineScheduler::Start(Component* host, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    // An empty routine counts as finished at once and is never listed.
    if (!state->handle) {
        state->finished = true;
        return state;
    }
    state->host = host;
    if (host) state->hostLife = host->Life();
    state->handle.promise().host = host;
    // Listed before its first step, so StopRoutinesOf called from inside the routine can find it.
    _routines.push_back(state);
    ResumeOne(state);
    return state;
}

void RoutineScheduler::ResumeOne(const std::shared_ptr<RoutineState>& state) {
    // While this is set, Stop leaves the frame alone; destroying a coroutine that is executing
    // would be undefined behaviour.
    state->running = true;
    state->handle.resume();
    state->running = false;
    if (state->handle.done()) state->finished = true;
    if (state->finished && state->handle) {
        state->handle.destroy();
        state->handle = {};
    }
    // A parent waiting for this routine goes on in the same frame, as if the call had returned.
    if (state->finished) {
        for (std::size_t i = 0; i < _routines.size(); ++i) {
            // Copied, since resuming a parent may start routines and reallocate the list. If A
            // waits for B and B for C, the end of C can carry on through B to A by recursion.
            auto parent = _routines[i];
            if (parent->finished || parent->running || !parent->handle) continue;
            auto* child = std::get_if<RoutineWait::Child>(&parent->handle.promise().wait.what);
            if (child && child->routine == state) ResumeOne(parent);
        }
    }
}

bool RoutineScheduler::IsReady(RoutineState& state) {
    auto& wait = state.handle.promise().wait.what;
    return std::visit(
        [](auto& w) -> bool {
            using W = std::decay_t<decltype(w)>;
            // Strictly later: a wait noted in frame 10 is over in frame 11, not within frame 10.
            if constexpr (std::is_same_v<W, RoutineWait::Frame>) return Time::frameCount() > w.afterFrame;
            // The small tolerance keeps floating-point rounding from costing an extra frame.
            if constexpr (std::is_same_v<W, RoutineWait::GameTime>) return Time::time() >= w.until - 1e-9;
            if constexpr (std::is_same_v<W, RoutineWait::RealTime>)
                return Time::realtimeSinceStartup() >= w.until - 1e-9;
            if constexpr (std::is_same_v<W, RoutineWait::Condition>) return !w.ready || w.ready();
            // Also catches a child ended by Stop, which doesn't resume its parent itself.
            if constexpr (std::is_same_v<W, RoutineWait::Child>) return !w.routine || w.routine->finished;
            return true;
        },
        wait);
}

void RoutineScheduler::ResumeAll() {
    // Routines started during this pass have already run their first step, so they wait for the
    // next pass.
    const std::size_t n = _routines.size();
    for (std::size_t i = 0; i < n && i < _routines.size(); ++i) {
        auto state = _routines[i];
        if (state->finished || state->running) continue;
        // The life token is tested first, because the host pointer may dangle. An inactive object
        // ends its routines for good rather than pausing them; a routine without a host skips this
        // test.
        if (state->host && (!state->hostLife->alive || !state->host->gameObject().activeInHierarchy())) {
            Stop(state);
            continue;
        }
        if (IsReady(*state)) ResumeOne(state);
    }
    // An entry still executing further up the call stack is kept until a later pass.
    std::erase_if(_routines, [](auto& s) { return s->finished && !s->running; });
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->finished) return;
    state->finished = true;
    if (!state->running && state->handle) {
        // Destroys the routine's local variables too, as if it had been left at its current wait.
        state->handle.destroy();
        state->handle = {};
    }
}

// Stop only flags entries and never removes them, so the indices hold. A null host matches the
// routines started without one.
void RoutineScheduler::StopRoutinesOf(const Component* host) {
    for (std::size_t i = 0; i < _routines.size(); ++i)
        if (_routines[i]->host == host) Stop(_routines[i]);
}

std::size_t RoutineScheduler::RunningCount() const {
    std::size_t n = 0;
    // Stopped routines may still be listed, so the list's size would count too many.
    for (auto& s : _routines) n += s->finished ? 0 : 1;
    return n;
}

}  // namespace Kestrum::Engine
