// Configuration and localization costs at start: reading every localization table, and serving
// a configuration from the cache of an earlier run.
#include <filesystem>
#include <fstream>

#include <benchmark/benchmark.h>

#include "application/localization/LocalizationManager.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "persistence/serialization/JsonAdapter.h"
#include "services/config/AdvertisementConfig.h"
#include "services/config/CharacterCodeText.h"
#include "services/config/LegacyConfigManager.h"

using namespace Kestrum;

namespace {

// Target: under 5 ms for all shipped tables.
void BM_ReadAllLocalizationTables(benchmark::State& state) {
    Engine::Log::SetConsole(false);
    std::size_t keys = 0;
    for (auto _ : state) {
        Infrastructure::Localization::LocalizationManager::ResetForTests();
        Infrastructure::Localization::LocalizationManager::Initialize("English");
        benchmark::DoNotOptimize(keys = Infrastructure::Localization::LocalizationManager::SupportedLanguages().size());
    }
    state.counters["languages"] = static_cast<double>(keys);
    Infrastructure::Localization::LocalizationManager::ResetForTests();
    Engine::Log::SetConsole(true);
}
BENCHMARK(BM_ReadAllLocalizationTables)->Unit(benchmark::kMillisecond);

// Target: under 1 ms for the first request of a run that finds the configuration in the cache.
void BM_ConfigServedFromCache(benchmark::State& state) {
    Engine::Log::SetConsole(false);
    const auto dataDir = std::filesystem::temp_directory_path() / "kestrum-config-bench";
    std::filesystem::remove_all(dataDir);
    Engine::EngineOptions options;
    options.mode = Engine::RunMode::NoRender;
    options.dataDir = dataDir;
    Engine::Engine engine(options);
    engine.Initialize();

    // The shipped advertisement configuration, as a download of an earlier run left it.
    const auto shipped = Engine::Resources::LoadText("EmbeddedConfigs/advertisement");
    const auto cache = Config::LegacyConfigManager::ConfigsCacheDirectory();
    std::filesystem::create_directories(cache);
    std::ofstream(cache / "advertisement.json", std::ios::binary) << shipped.value_or("");
    std::ofstream(cache / "advertisement-meta.json", std::ios::binary) << Engine::Application::version();

    auto converter = std::make_shared<Infrastructure::Serialization::JsonAdapter>();
    for (auto _ : state) {
        Config::LegacyConfigManager manager(converter, nullptr, Config::ConfigServerSettings{});
        auto config = manager.GetConfig<Config::AdvertisementConfig>("advertisement");
        benchmark::DoNotOptimize(config->InterstitialsDefaultInterval);
    }
    std::filesystem::remove_all(dataDir);
    Engine::Log::SetConsole(true);
}
BENCHMARK(BM_ConfigServedFromCache)->Unit(benchmark::kMicrosecond);

// For comparison: a record already in memory.
void BM_ConfigServedFromMemory(benchmark::State& state) {
    Engine::Log::SetConsole(false);
    auto converter = std::make_shared<Infrastructure::Serialization::JsonAdapter>();
    Config::LegacyConfigManager manager(converter, nullptr, Config::ConfigServerSettings{});
    manager.GetConfig<Config::AdvertisementConfig>("advertisement");
    for (auto _ : state) benchmark::DoNotOptimize(manager.GetConfig<Config::AdvertisementConfig>("advertisement"));
    Engine::Log::SetConsole(true);
}
BENCHMARK(BM_ConfigServedFromMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
