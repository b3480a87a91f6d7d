#pragma once
// Runs one lifecycle hook of a component; an exception is logged and the frame goes on.
#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"

namespace Kestrum::Engine {

template <class F>
void GuardedHook(Component& c, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("[World] {0} of a component on {1} failed: {2}", hook, c.gameObject().name(), e.what());
    } catch (...) {
        Log::Error("[World] {0} of a component on {1} failed", hook, c.gameObject().name());
    }
}

}  // namespace Kestrum::Engine
