// Frame loop costs: a frame with many components and routines, and a headless start to the first scene.
#include <chrono>

#include <benchmark/benchmark.h>

#include "app/scenes/GameScenes.h"
#include "application/scenes/SceneTypes.h"
#include "application/services/ServicesProvider.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"

using namespace Kestrum::Engine;

namespace {

// Changes its rotation in every update, so each of these objects gives the frame a transform write
// as well as a virtual call.
class Spinner : public Component {
public:
    float angle = 0.0f;
    void Update() override {
        angle += 1.0f;
        transform().SetLocalEulerAngles({0.0f, angle, 0.0f});
    }
};

class Waiter : public Component {
public:
    int ticks = 0;
    // Never finishes by itself. Each round passes through both kinds of wait, so the frame pays
    // for resuming a routine from either one, even with a delay of zero.
    Routine Loop() {
        while (true) {
            ++ticks;
            co_await NextFrame();
            co_await WaitForSeconds(0.0f);
        }
    }
};

EngineOptions HeadlessOptions() {
    EngineOptions o;
    o.mode = RunMode::NoRender;
    o.fps = 60;
    o.dataDir = std::filesystem::temp_directory_path() / "kestrum-bench";
    return o;
}

// Target: under 0.2 ms per frame.
void BM_FrameWith1000ComponentsAnd100Routines(benchmark::State& state) {
    Log::SetConsole(false);
    Engine engine(HeadlessOptions());
    engine.Initialize();
    for (int i = 0; i < 1000; ++i) GameObject::Create("spinner")->AddComponent<Spinner>();
    for (int i = 0; i < 100; ++i) {
        auto* w = GameObject::Create("waiter")->AddComponent<Waiter>();
        w->StartRoutine(w->Loop());
    }
    // One frame runs before timing starts, which keeps first-frame work out of the measured loop.
    engine.Step();
    for (auto _ : state) engine.Step();
    // Read after the loop, to show that the routines were still running while frames were timed.
    state.counters["routines"] = static_cast<double>(engine.world().RunningRoutineCount());
    Log::SetConsole(true);
}
BENCHMARK(BM_FrameWith1000ComponentsAnd100Routines)->Unit(benchmark::kMicrosecond);

// Target: under 1 s of wall time from engine start to the first scene shown.
void BM_HeadlessStartToFirstScene(benchmark::State& state) {
    Log::SetConsole(false);
    for (auto _ : state) {
        // Services are reached through static calls and can outlive an engine, so they are cleared
        // before each start; otherwise a start could find those of the iteration before.
        Kestrum::Infrastructure::Services::ServicesProvider::ClearForTests();
        Engine engine(HeadlessOptions());
        engine.Initialize();
        Kestrum::RegisterGameScenes(engine);
        engine.world().LoadScene(Kestrum::FirstSceneName());
        bool shown = false;
        int sub = Log::AddSink([&](LogLevel, const std::string& line) {
            // Matches only at position 0, so the text must open the line. The loop below depends
            // on this wording: if the message changes, it runs to its frame limit.
            if (line.rfind("[ScenesManager] Scene shown", 0) == 0) shown = true;
        });
        int frames = 0;
        // The limit ends a start that never shows a scene; at 60 frames per second, 2000 frames
        // are about 33 seconds of game time.
        while (!shown && frames < 2000) {
            engine.Step();
            ++frames;
        }
        // The sink refers to a local of this iteration, so it has to go before that variable does.
        Log::RemoveSink(sub);
        state.counters["frames"] = frames;
    }
    Log::SetConsole(true);
}
BENCHMARK(BM_HeadlessStartToFirstScene)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
