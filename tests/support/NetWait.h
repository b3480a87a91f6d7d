#pragma once
// Network answers arrive in real time while headless frames take microseconds: step frames with a
// short sleep until the condition holds or the wall-clock limit passes.
#include <chrono>
#include <thread>

#include "engine/app/Engine.h"

namespace Kestrum::Tests {

template <class F>
bool StepUntilRealtime(Kestrum::Engine::Engine& engine, F done, double seconds = 10.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        engine.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

}  // namespace Kestrum::Tests
