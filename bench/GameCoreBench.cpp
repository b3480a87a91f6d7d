// The building game's core on an 800-brick model and on the largest shipped model. Targets: reading,
// instantiating, replaying a stored progress and building the progress tree under 15 ms; the game controller's own work
// in a frame while the model is built (ghosts, fallen bricks, shaking) under 0.2 ms.
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "application/assets/AssetsCoreService.h"
#include "application/links/Links.h"
#include "application/services/ServicesProvider.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/box/BricksSpawner.h"
#include "game/bricks/GameBrick.h"
#include "game/controller/GameController.h"
#include "game/model/GameModel.h"
#include "game/model/ModelTemplateLoader.h"
#include "game/progress/BuildingStage.h"
#include "game/tutorial/TutorialService.h"
#include "meta/models/ModelsService.h"
#include "persistence/itemconfigs/CostTypeMappingScriptable.h"
#include "persistence/itementities/ItemEntityFactory.h"
#include "persistence/items/ItemsManager.h"
#include "persistence/items/ParametersConverterCache.h"
#include "persistence/serialization/JsonAdapter.h"
#include "persistence/storage/DataStorageService.h"
#include "support/BigModel.h"
#include "support/BigModelServices.h"

using namespace Kestrum;
using namespace Kestrum::ApplicationState::GameState;
using Infrastructure::Services::ServicesProvider;

namespace {

constexpr int BigModelId = 90001;

Engine::EngineOptions BenchOptions(const char* name) {
    Engine::EngineOptions o;
    o.mode = Engine::RunMode::NoRender;
    o.fps = 60;
    o.dataDir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(o.dataDir);
    return o;
}

/// The first half of the model, in build order.
std::vector<int> HalfBuilt(const Model::GameModel& model) {
    std::vector<int> ids;
    auto bricks = model.GetBuildingBricks();
    for (std::size_t i = 0; i < bricks.size() / 2; ++i) ids.push_back(bricks[i]->ModelID());
    return ids;
}

// Reading the model file, building its template, instantiating it, replaying half of it and
// building the progress tree: what the game does when it loads a model for the first time.
/// Reads `text`, builds its template, instantiates it, replays half of it and builds the tree.
void LoadInstantiateReplayTree(benchmark::State& state, const std::string& text, const char* dataName) {
    Engine::Log::SetConsole(false);
    Engine::Engine engine(BenchOptions(dataName));
    engine.Initialize();
    std::vector<int> stored;
    {
        std::vector<Model::ModelFileProblem> problems;
        auto probe =
            Model::ModelTemplateLoader::MakeTemplate("probe", *Model::ModelTemplateLoader::Parse(text, problems));
        auto* model = Engine::InstantiateAs<Model::GameModel>(*probe);
        stored = HalfBuilt(*model);
        state.counters["bricks"] = static_cast<double>(model->GetBuildingBricks().size());
        Engine::World::Instance()->DestroyImmediate(&model->gameObject());
    }
    for (auto _ : state) {
        std::vector<Model::ModelFileProblem> problems;
        auto description = Model::ModelTemplateLoader::Parse(text, problems);
        auto source = Model::ModelTemplateLoader::MakeTemplate("Model", std::move(*description));
        auto* model = Engine::InstantiateAs<Model::GameModel>(*source);
        model->RestoreProgress(stored);
        Progress::BuildingModel tree(*model);
        benchmark::DoNotOptimize(tree.CurrentBricksGroup());
        state.PauseTiming();
        Engine::World::Instance()->DestroyImmediate(&model->gameObject());
        source.reset();
        state.ResumeTiming();
    }
    Engine::Log::SetConsole(true);
}

void BM_BigModelLoadInstantiateReplayTree(benchmark::State& state) {
    LoadInstantiateReplayTree(state, Tests::BigModelText(), "kestrum-bench-core-load");
}
BENCHMARK(BM_BigModelLoadInstantiateReplayTree)->Unit(benchmark::kMillisecond);

// The same for the largest model the game ships.
void BM_LargestShippedModelLoadInstantiateReplayTree(benchmark::State& state) {
    const int id = Tests::LargestShippedModel();
    auto text = Engine::Resources::LoadText("Models/" + std::to_string(id));
    if (!text) {
        state.SkipWithError("no shipped catalogue");
        return;
    }
    state.counters["model"] = id;
    LoadInstantiateReplayTree(state, *text, "kestrum-bench-core-load-shipped");
}
BENCHMARK(BM_LargestShippedModelLoadInstantiateReplayTree)->Unit(benchmark::kMillisecond);

// The same with the template already built, as every later game with that model finds it.
void BM_BigModelInstantiateReplayTree(benchmark::State& state) {
    Engine::Log::SetConsole(false);
    Engine::Engine engine(BenchOptions("kestrum-bench-core-instantiate"));
    engine.Initialize();
    std::vector<Model::ModelFileProblem> problems;
    auto source = Model::ModelTemplateLoader::MakeTemplate(
        "Big tower", *Model::ModelTemplateLoader::Parse(Tests::BigModelText(), problems));
    source->Root();
    std::vector<int> stored;
    for (auto _ : state) {
        auto* model = Engine::InstantiateAs<Model::GameModel>(*source);
        if (stored.empty()) stored = HalfBuilt(*model);
        model->RestoreProgress(stored);
        Progress::BuildingModel tree(*model);
        benchmark::DoNotOptimize(tree.CurrentBricksGroup());
        state.PauseTiming();
        Engine::World::Instance()->DestroyImmediate(&model->gameObject());
        state.ResumeTiming();
    }
    Engine::Log::SetConsole(true);
}
BENCHMARK(BM_BigModelInstantiateReplayTree)->Unit(benchmark::kMillisecond);

// Replaying a whole stored progress on models of 400 to 1,600 bricks (the argument). Every brick
// leaves and joins the physics world on the way, so the cost must grow in step with the bricks:
// target, the replay of 1,600 bricks under four times the replay of 400.
void BM_ReplayWholeProgress(benchmark::State& state) {
    Engine::Log::SetConsole(false);
    Engine::Engine engine(BenchOptions("kestrum-bench-core-replay"));
    engine.Initialize();
    // The tower and its roof: two parts of four phases of `groups` groups of ten bricks.
    const int groups = static_cast<int>(state.range(0)) / 80;
    std::vector<Model::ModelFileProblem> problems;
    auto source = Model::ModelTemplateLoader::MakeTemplate(
        "Big tower", *Model::ModelTemplateLoader::Parse(Tests::BigModelText(4, groups, 10), problems));
    source->Root();
    std::vector<int> stored;
    for (auto _ : state) {
        state.PauseTiming();
        auto* model = Engine::InstantiateAs<Model::GameModel>(*source);
        if (stored.empty()) {
            for (auto* brick : model->GetBuildingBricks()) stored.push_back(brick->ModelID());
            state.counters["bricks"] = static_cast<double>(stored.size());
        }
        state.ResumeTiming();
        model->RestoreProgress(stored);
        state.PauseTiming();
        Engine::World::Instance()->DestroyImmediate(&model->gameObject());
        state.ResumeTiming();
    }
    Engine::Log::SetConsole(true);
}
// The rounds are counted: the timed replay is short against the untimed load and unload around
// it, and rounds chosen by the timed part alone would take minutes.
BENCHMARK(BM_ReplayWholeProgress)
    ->Arg(400)
    ->Arg(800)
    ->Arg(1600)
    ->ArgName("bricks")
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

}  // namespace
