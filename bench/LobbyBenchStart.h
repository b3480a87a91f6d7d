#pragma once
// Starting the real game into its lobby for the lobby benchmarks: a returning player's save (both
// tutorials done), the start sequence run, the loading screen gone.
#include <functional>
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/app/Engine.h"

namespace Kestrum::Bench {

/// An engine that ran the start sequence into a shown lobby; null (with an error) when it cannot.
/// `prepareSave` writes what else the save should hold before the start.
std::unique_ptr<Engine::Engine> StartIntoTheLobby(benchmark::State& state, const char* name, bool render = true,
                                                  const std::function<void()>& prepareSave = nullptr);
/// Ends the engine and forgets the services it registered.
void Finish(std::unique_ptr<Engine::Engine> engine);

}  // namespace Kestrum::Bench
