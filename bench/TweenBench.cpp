// Tween update cost: 10,000 running tweens advanced by one frame. Target: under 1 ms a frame.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

using namespace Kestrum::Engine;

namespace {

// Keep this a multiple of 4: the sequence benchmark divides it by the four steps of a sequence,
// and 10000 / 4 = 2500 sequences hold exactly 10,000 tweens.
constexpr int kTweens = 10000;

// Raises the shared console level to Warning to keep start-up messages out of the results; each
// benchmark sets it back to Info after its loop.
std::unique_ptr<Engine> MakeEngine() {
    Log::SetConsole(true, LogLevel::Warning);
    EngineOptions options;
    options.mode = RunMode::NoRender;
    auto engine = std::make_unique<Engine>(options);
    engine->Initialize();
    return engine;
}

// Float values through a getter and a setter, eased, looping back and forth forever.
void BM_TweenUpdateValues(benchmark::State& state) {
    auto engine = MakeEngine();
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        // The getter and setter keep this raw pointer, so `values` is sized once up front and must
        // not grow: a reallocation would leave the lambdas pointing at freed memory.
        float* v = &values[static_cast<std::size_t>(i)];
        // Durations run from 0.5 s at i = 0 to 1.4999 s at i = 9999, so the tweens turn round on
        // different frames. Endless loops keep the load constant however many iterations the
        // library picks.
        Tween::To<float>([v] { return *v; }, [v](const float& x) { *v = x; }, 1.0f,
                         0.5f + 0.0001f * static_cast<float>(i))
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
    TweenManager& manager = *TweenManager::Instance();
    for (auto _ : state) {
        // Calling the manager directly, with a fixed 1/60 s step, leaves the rest of the engine's
        // frame out of the timing.
        manager.Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["tweens"] = static_cast<double>(manager.ActiveCount());
    Log::SetConsole(true, LogLevel::Info);
}
BENCHMARK(BM_TweenUpdateValues)->Unit(benchmark::kMicrosecond);

// Transform shortcuts: 10,000 objects moving and linked to their objects.
void BM_TweenUpdateTransforms(benchmark::State& state) {
    auto engine = MakeEngine();
    for (int i = 0; i < kTweens; ++i) {
        auto* go = GameObject::Create("Moving");
        TweenLocalMove(go->transform(), {1.0f, 2.0f, 3.0f}, 1.0f)
            .SetEase(Ease::OutBack)
            .SetLoops(-1, LoopType::Yoyo)
            .SetLink(*go);
    }
    TweenManager& manager = *TweenManager::Instance();
    for (auto _ : state) manager.Update(1.0f / 60.0f, 1.0f / 60.0f);
    state.counters["tweens"] = static_cast<double>(manager.ActiveCount());
    Log::SetConsole(true, LogLevel::Info);
}
BENCHMARK(BM_TweenUpdateTransforms)->Unit(benchmark::kMicrosecond);

// 2,500 four-step bounce sequences of scale tweens: 10,000 tweens played through sequences.
void BM_TweenUpdateSequences(benchmark::State& state) {
    auto engine = MakeEngine();
    for (int i = 0; i < kTweens / 4; ++i) {
        auto* go = GameObject::Create("Bouncing");
        Transform& t = go->transform();
        // Appended steps play one after another: 4 x 0.25 s makes a round of 1 s, about 60
        // updates.
        Sequence::Create()
            .Append(TweenScale(t, 0.9f, 0.25f).SetEase(Ease::OutSine))
            .Append(TweenScale(t, 1.1f, 0.25f).SetEase(Ease::InSine))
            .Append(TweenScale(t, 0.9f, 0.25f).SetEase(Ease::OutSine))
            .Append(TweenScale(t, 1.0f, 0.25f).SetEase(Ease::InSine))
            .SetLoops(-1)
            .SetLink(*go);
    }
    TweenManager& manager = *TweenManager::Instance();
    for (auto _ : state) manager.Update(1.0f / 60.0f, 1.0f / 60.0f);
    state.counters["sequences"] = static_cast<double>(manager.ActiveCount());
    Log::SetConsole(true, LogLevel::Info);
}
BENCHMARK(BM_TweenUpdateSequences)->Unit(benchmark::kMicrosecond);

}  // namespace
