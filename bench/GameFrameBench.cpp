// The whole game frame: the real game scene (two views, drag planes, picking, dragging, the
// controller, the instruction panel, physics, three cameras with soft shadows) with an 800-brick
// model (or the largest shipped model) half built, its current step shown as ghosts and the 50 bricks of a batch in the
// box, while a finger drags a needed brick around over the model. Headless, offscreen.
// With symbols:1 the colour symbols are on (loose bricks, ghosts and the instruction picture);
// their cost should stay within 5 % of the frame without them.
//
// Target: under 1 ms of CPU per frame with draws:0, and no heap allocation in the steady frame
// (allocs_per_frame, the main thread's operator new calls per frame). The time is the main thread's
// CPU time per frame. With draws:1 every GL call is made; on a software GPU (llvmpipe) the driver
// then shades vertices, clears and resolves inside those calls on this thread, work a phone's GPU
// does, so the runs with draws:0 (every GL call but those that make pixels: draws, clears and the
// multisample resolve) measure the game's and the engine's own cost. The driver's rasterizer
// threads run beside the main thread, as a GPU would (see BenchMain.cpp).
#include <cmath>
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "application/assets/AssetsCoreService.h"
#include "application/links/Links.h"
#include "application/services/ServicesProvider.h"
#include "bench/AllocationCounter.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "game/box/BricksSpawner.h"
#include "game/bricks/BricksMaterialsPool.h"
#include "game/bricks/GameBrick.h"
#include "game/camera/ModelCamera.h"
#include "game/controller/GameController.h"
#include "game/dragging/ConstructingBrickDragger.h"
#include "game/model/GameModel.h"
#include "game/model/ModelTemplateLoader.h"
#include "game/progress/BuildingStage.h"
#include "game/scene/GameScene.h"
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

constexpr int BigModelId = 90002;

/// Arguments: draw calls made (1) or every GL call but the draws (0); the synthetic 800-brick
/// model (0) or the largest shipped model (1); colour symbols off (0) or on (1).
void BM_GameFrame(benchmark::State& state) {
    const bool draws = state.range(0) != 0;
    const bool shipped = state.range(1) != 0;
    const bool symbols = state.range(2) != 0;
    Bricks::BricksMaterialsPool::Instance().SetSymbolsShown(symbols);
    Engine::Log::SetConsole(false);
    ServicesProvider::ClearForTests();
    {
        Engine::EngineOptions options;
        options.mode = Engine::RunMode::Offscreen;
        options.fps = 60;
        options.width = 540;
        options.height = 960;
        options.dataDir = std::filesystem::temp_directory_path() / "kestrum-bench-game-frame";
        std::filesystem::remove_all(options.dataDir);
        Engine::Engine engine(options);
        if (!engine.Initialize() || !Engine::RenderSystem::Instance()) {
            state.SkipWithError("no offscreen GPU");
            Engine::Log::SetConsole(true);
            return;
        }
        const int modelId = shipped ? Tests::LargestShippedModel() : BigModelId;
        Tests::BigModelServices services(modelId, shipped);
        state.counters["model"] = modelId;

        Scene::GameSceneObjects scene;
        engine.world().RegisterScene("Game", [&](Engine::Scene&) { scene = Scene::BuildGameScene(); });
        engine.world().LoadScene("Game");
        scene.spawner->Seed(5);
        scene.controller->Init();
        for (int i = 0; i < 900 && (!scene.controller->LoadIsComplete() || scene.spawner->IsSpawning()); ++i)
            engine.Step();
        // The batch settles and the camera arrives.
        for (int i = 0; i < 600; ++i) engine.Step();

        // A finger takes a needed brick and keeps moving it over the model.
        for (auto& brick : scene.controller->InGameBricks) {
            if (!brick || !scene.controller->GetPickingBrick(brick->ColoredID())) continue;
            // One that a press reaches first (not covered by another brick).
            glm::vec2 point(scene.bricksCamera->WorldToScreenPoint(brick->Center()));
            Engine::RaycastHit hit;
            if (!Engine::Physics::Raycast(scene.bricksCamera->ScreenPointToRay(point), hit, 100.0f,
                                          Engine::LayerMask::GetMask("Default", "PickableBrick")) ||
                !hit.collider || hit.collider->gameObject().GetComponentInParent<Bricks::GameBrick>() != brick.Get())
                continue;
            Engine::InputInjector::PressAt(point);
            engine.Step();
            engine.Step();
            break;
        }
        state.counters["looseBricks"] = static_cast<double>(scene.controller->InGameBricks.size());
        state.counters["modelBricks"] = static_cast<double>(scene.controller->GameModel()->GetBuildingBricks().size());
        state.counters["dragging"] = scene.dragger->IsDragging() ? 1 : 0;

        Engine::RenderSystem& renderer = *Engine::RenderSystem::Instance();
        renderer.SetDrawCallsEnabled(draws);
        const float width = static_cast<float>(Engine::Screen::width()),
                    height = static_cast<float>(Engine::Screen::height());
        float phase = 0.0f;
        int frames = 0;
        double renderMs = 0.0;
        const std::uint64_t allocationsBefore = Bench::ThreadAllocations();
        for (auto _ : state) {
            phase += 0.05f;
            Engine::InputInjector::MoveTo(
                {width * (0.5f + 0.3f * std::cos(phase)), height * (0.7f + 0.1f * std::sin(phase))});
            engine.Step();
            const auto& stats = renderer.lastFrameStats();
            renderMs += stats.cullMilliseconds + stats.batchMilliseconds + stats.submitMilliseconds;
            ++frames;
        }
        const auto allocations = static_cast<double>(Bench::ThreadAllocations() - allocationsBefore);
        state.counters["allocs_per_frame"] = frames ? allocations / frames : 0.0;
        state.counters["render_ms"] = frames ? renderMs / frames : 0.0;
        state.counters["draw_calls"] = renderer.lastFrameStats().drawCalls;
        Engine::InputInjector::Release();
    }
    ServicesProvider::ClearForTests();
    Bricks::BricksMaterialsPool::Instance().SetSymbolsShown(false);
    Engine::Log::SetConsole(true);
}
BENCHMARK(BM_GameFrame)
    ->ArgNames({"draws", "shipped", "symbols"})
    ->Args({0, 0, 0})
    ->Args({0, 0, 1})
    ->Args({1, 0, 0})
    ->Args({1, 0, 1})
    ->Args({0, 1, 0})
    ->Args({0, 1, 1})
    ->Args({1, 1, 0})
    ->Args({1, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1000);

}  // namespace
