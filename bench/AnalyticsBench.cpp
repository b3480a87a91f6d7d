// What an analytics event costs the main thread: converting its parameters, formatting the line
// and writing it through to the data directory; also while an upload to a collector that never
// answers is in flight, and a whole frame of the engine in that state.
// Target: under 5 µs per event.
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "services/analytics/AnalyticService.h"
#include "services/analytics/AnalyticsEventsManager.h"
#include "support/LocalHttpServer.h"

using namespace Kestrum;

namespace {

/// A headless engine with the analytics manager on its object, optionally uploading to `collector`.
struct AnalyticsBenchSetup {
    explicit AnalyticsBenchSetup(const std::string& collector) {
        Engine::Log::SetConsole(false);
        dataDir = std::filesystem::temp_directory_path() / "kestrum-analytics-bench";
        std::filesystem::remove_all(dataDir);
        Engine::EngineOptions options;
        options.mode = Engine::RunMode::NoRender;
        options.dataDir = dataDir;
        engine = std::make_unique<Engine::Engine>(options);
        engine->Initialize();
        manager = Engine::GameObject::Create("Analytics")->AddComponent<Meta::Analytics::AnalyticsEventsManager>();
        manager->_settings.collectorAddress = collector;
        manager->_settings.batchEvents = 100;
        manager->_settings.uploadIntervalSeconds = 0.0f;
        manager->_settings.maxRetryDelaySeconds = 0.0f;
        manager->_settings.request.timeoutSeconds = 3600.0f;
        manager->Init();
        service = std::make_unique<Meta::Analytics::AnalyticService>(manager->Recorder());
    }
    ~AnalyticsBenchSetup() {
        service.reset();
        engine.reset();
        std::filesystem::remove_all(dataDir);
        Engine::Log::SetConsole(true);
    }

    void Send(std::int64_t number) {
        service->SendCustomData(
            "Complete_step", {{"Name", std::string("Castle tower")}, {"Number", std::int64_t{12}}, {"Step", number}});
    }

    std::filesystem::path dataDir;
    std::unique_ptr<Engine::Engine> engine;
    Meta::Analytics::AnalyticsEventsManager* manager = nullptr;
    std::unique_ptr<Meta::Analytics::AnalyticService> service;
};

void BM_AnalyticsLogEvent(benchmark::State& state) {
    AnalyticsBenchSetup setup("");
    std::int64_t number = 0;
    for (auto _ : state) setup.Send(++number);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnalyticsLogEvent)->Unit(benchmark::kMicrosecond);

void BM_AnalyticsLogEventWhileTheCollectorHangs(benchmark::State& state) {
    Tests::LocalHttpServer collector;
    Tests::LocalHttpServer::Response hang;
    hang.hang = true;
    collector.SetFallback(hang);
    AnalyticsBenchSetup setup(collector.BaseUrl() + "collect");
    for (int i = 0; i < 100; ++i) setup.Send(i);
    setup.engine->Step();  // the first batch is on its way and never answered
    std::int64_t number = 0;
    for (auto _ : state) setup.Send(++number);
    state.counters["uploading"] = setup.manager->Recorder()->uploader().isUploading() ? 1 : 0;
}
BENCHMARK(BM_AnalyticsLogEventWhileTheCollectorHangs)->Unit(benchmark::kMicrosecond);

// One frame of an empty scene besides the analytics manager, with the upload hanging: the
// uploader's share of the frame is a look at a request that has not finished.
void BM_AnalyticsFrameWhileTheCollectorHangs(benchmark::State& state) {
    Tests::LocalHttpServer collector;
    Tests::LocalHttpServer::Response hang;
    hang.hang = true;
    collector.SetFallback(hang);
    AnalyticsBenchSetup setup(collector.BaseUrl() + "collect");
    for (int i = 0; i < 100; ++i) setup.Send(i);
    setup.engine->Step();
    for (auto _ : state) setup.engine->Step();
    state.counters["uploading"] = setup.manager->Recorder()->uploader().isUploading() ? 1 : 0;
}
BENCHMARK(BM_AnalyticsFrameWhileTheCollectorHangs)->Unit(benchmark::kMicrosecond);

}  // namespace
