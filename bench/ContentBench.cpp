// The shipped catalogue. Targets: every catalogue model read from its file in under 20 ms in all;
// every one of them read, built into its template and instantiated in under 60 ms in all. (The
// shape library's generation is measured in BrickShapesBench.cpp.)
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/bricks/shapes/BrickShapeLibrary.h"
#include "game/model/GameModel.h"
#include "game/model/ModelTemplateLoader.h"

using namespace Kestrum;
using namespace Kestrum::ApplicationState::GameState;

namespace {

/// The model files the catalogue names, in catalogue order.
std::vector<std::string> CatalogueModelPaths() {
    std::vector<std::string> paths;
    auto config = Engine::Resources::LoadJson("LocalConfigs/ModelsLocalConfig");
    if (!config || !config->contains("ModelsConfigs")) return paths;
    for (const auto& entry : (*config)["ModelsConfigs"])
        paths.push_back("Models/" + std::to_string(entry.value("id", 0)));
    return paths;
}

// Reading and checking every catalogue model file: what the lobby and the game pay on first use.
void BM_ReadEveryCatalogueModel(benchmark::State& state) {
    Engine::Log::SetConsole(false);
    const auto paths = CatalogueModelPaths();
    Bricks::Shapes::BrickShapeLibrary::Instance();  // generated once per process, measured elsewhere
    std::size_t bricks = 0;
    for (auto _ : state) {
        bricks = 0;
        for (const auto& path : paths) {
            auto description = Model::ModelTemplateLoader::LoadDescription(path);
            if (!description)
                state.SkipWithError(("can't read " + path).c_str());
            else
                bricks += static_cast<std::size_t>(description->BuildingBrickCount());
        }
    }
    state.counters["models"] = static_cast<double>(paths.size());
    state.counters["bricks"] = static_cast<double>(bricks);
    Engine::Log::SetConsole(true);
}
BENCHMARK(BM_ReadEveryCatalogueModel)->Unit(benchmark::kMillisecond);

// Reading, building the template and instantiating every catalogue model, as the game scene does
// for the selected one.
void BM_LoadAndInstantiateEveryCatalogueModel(benchmark::State& state) {
    Engine::Log::SetConsole(false);
    Engine::EngineOptions options;
    options.mode = Engine::RunMode::NoRender;
    options.fps = 60;
    options.dataDir = std::filesystem::temp_directory_path() / "kestrum-bench-content";
    std::filesystem::remove_all(options.dataDir);
    Engine::Engine engine(options);
    engine.Initialize();
    engine.world().RegisterScene("Bench", [](Engine::Scene&) {});
    engine.world().LoadScene("Bench");
    const auto paths = CatalogueModelPaths();
    Bricks::Shapes::BrickShapeLibrary::Instance();
    std::size_t objects = 0;
    for (auto _ : state) {
        std::vector<Model::GameModel*> models;
        std::vector<std::shared_ptr<Engine::Template>> templates;
        for (const auto& path : paths) {
            auto source = Model::ModelTemplateLoader::Load(path);
            if (!source) {
                state.SkipWithError(("can't load " + path).c_str());
                break;
            }
            models.push_back(Engine::InstantiateAs<Model::GameModel>(*source));
            templates.push_back(std::move(source));
        }
        state.PauseTiming();
        objects = 0;
        for (auto* model : models) {
            objects += model->GetBuildingBricks().size();
            Engine::World::Instance()->DestroyImmediate(&model->gameObject());
        }
        templates.clear();
        state.ResumeTiming();
    }
    state.counters["models"] = static_cast<double>(paths.size());
    state.counters["bricks"] = static_cast<double>(objects);
    Engine::Log::SetConsole(true);
}
BENCHMARK(BM_LoadAndInstantiateEveryCatalogueModel)->Unit(benchmark::kMillisecond);

}  // namespace
