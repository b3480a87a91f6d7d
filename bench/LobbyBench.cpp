// The lobby: one frame of the lobby scene as a returning player sees it (header, main screen with
// the models on their shelves, bar, the ambient loop), and the switch from the lobby to the game scene of
// the largest catalogue model. Both run the real start sequence on a save whose first model is
// built, headless and offscreen.
//
// Targets: a lobby frame under 0.5 ms of CPU (the main thread's; render:1 draws it offscreen,
// render:0 measures the game's and the UI's own work without GL); the switch under 100 ms: building the game scene,
// loading the model and dropping its first batch, up to the moment the loading screen may go (the fixed fades of the
// loading screen left out).
#include <benchmark/benchmark.h>

#include "LobbyBenchStart.h"
#include "application/scenes/PostSceneLoaders.h"
#include "application/services/ServicesProvider.h"
#include "engine/app/Engine.h"
#include "engine/scene/World.h"
#include "meta/models/IModelsService.h"

using namespace Kestrum;
using Bench::Finish;
using Bench::StartIntoTheLobby;
using Infrastructure::Services::ServicesProvider;

namespace {

/// Arguments: the frame drawn offscreen (1: the UI's meshes built and sent to GL) or not at all (0).
void BM_LobbyFrame(benchmark::State& state) {
    auto engine = StartIntoTheLobby(state, "kestrum-bench-lobby-frame", state.range(0) != 0);
    if (!engine) return;
    for (auto _ : state) engine->Step();
    Finish(std::move(engine));
}
BENCHMARK(BM_LobbyFrame)->ArgNames({"render"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2000);

/// The largest model of the catalogue selected in the lobby, then the game scene built and
/// loaded until its loader reports it ready.
void BM_LobbyToGame(benchmark::State& state) {
    auto engine = StartIntoTheLobby(state, "kestrum-bench-lobby-to-game");
    if (!engine) return;
    auto* models = ServicesProvider::GetService<Meta::Models::IModelsService>();
    std::int32_t largest = 0, bricks = -1;
    for (const auto& model : models->AllModelsItemEntitiesList())
        if (const auto* p = model.GetComponent<Meta::Models::ModelParametersComponent>();
            p && p->Data.bricksCount > bricks) {
            bricks = p->Data.bricksCount;
            largest = p->Data.id;
        }
    models->SetModelSelected(largest);
    state.counters["bricks"] = bricks;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine->world().LoadScene("Lobby");
        engine->Step();
        state.ResumeTiming();
        engine->world().LoadScene("Game");
        auto* loader = engine->world().FindObjectOfType<Infrastructure::Scenes::GamePostSceneLoader>();
        if (!loader) {
            state.SkipWithError("the game scene has no loader");
            break;
        }
        loader->Load();
        frames = 0;
        while (!loader->IsReady() && frames < 600) {
            engine->Step();
            ++frames;
        }
    }
    state.counters["frames"] = frames;
    Finish(std::move(engine));
}
BENCHMARK(BM_LobbyToGame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
