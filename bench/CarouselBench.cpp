// The carousel layout of the lobby: one frame with the largest catalogue model (the space station,
// 628 bricks) turning in the 3D preview, finished or as its dark silhouette. The real start
// sequence runs on a save whose first model is built, with the carousel chosen as a remote value
// served on 127.0.0.1.
//
// Target: a carousel frame under 1 ms of CPU (the main thread's; render:1 also draws the UI and
// the preview's picture offscreen, render:0 measures the game's and the UI's own work without GL).
#include <cstdlib>
#include <filesystem>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "app/scenes/GameScenes.h"
#include "application/scenes/SceneTypes.h"
#include "application/services/ServicesProvider.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "game/tutorial/TutorialService.h"
#include "lobby/mediator/LobbyMediator.h"
#include "lobby/preview/ModelLobbyPreview.h"
#include "meta/models/IModelsService.h"
#include "persistence/storage/DataStorageService.h"
#include "support/LocalHttpServer.h"

using namespace Kestrum;
using ApplicationState::LobbyState::Mediator::LobbyMediator;
using ApplicationState::LobbyState::Preview::ModelLobbyPreview;
using Infrastructure::Services::ServicesProvider;

namespace {

bool LobbyShown(Engine::Engine& engine, int maxFrames) {
    auto* scenes = static_cast<Infrastructure::Scenes::IScenesManager*>(nullptr);
    for (int i = 0; i < maxFrames; ++i) {
        engine.Step();
        if (!scenes && ServicesProvider::HasService<Infrastructure::Scenes::IScenesManager>())
            scenes = ServicesProvider::GetService<Infrastructure::Scenes::IScenesManager>();
        if (scenes && scenes->CurrentScene() == Infrastructure::Scenes::Scene::Lobby && LobbyMediator::Instance() &&
            LobbyMediator::Instance()->IsInit())
            break;
    }
    for (int i = 0; i < 150; ++i) engine.Step();  // the loading screen fades and the preview settles
    return LobbyMediator::Instance() != nullptr;
}

/// Arguments: the frame drawn offscreen (1) or not at all (0); the model finished (1) or locked (0).
void BM_CarouselFrame(benchmark::State& state) {
    Tests::LocalHttpServer server;
    server.Serve("/remote", 200, nlohmann::json{{"lobby_config", {{"LobbyVariantType", "VariantA"}}}}.dump());
    ::setenv("KESTRUM_REMOTE_CONFIG", (server.BaseUrl() + "remote").c_str(), 1);
    Engine::Log::SetConsole(false);
    ServicesProvider::ClearForTests();
    const bool render = state.range(0) != 0;
    Engine::EngineOptions options;
    options.mode = render ? Engine::RunMode::Offscreen : Engine::RunMode::NoRender;
    options.fps = 60;
    options.dataDir = std::filesystem::temp_directory_path() / "kestrum-bench-carousel";
    std::filesystem::remove_all(options.dataDir);
    auto engine = std::make_unique<Engine::Engine>(options);
    auto finish = [&] {
        engine.reset();
        Features::Tutorial::TutorialService::SetInstance(nullptr);
        ServicesProvider::ClearForTests();
        Engine::Log::SetConsole(true);
        ::unsetenv("KESTRUM_REMOTE_CONFIG");
    };
    if (!engine->Initialize() || (render && !Engine::RenderSystem::Instance())) {
        state.SkipWithError("no offscreen GPU");
        return finish();
    }
    {
        Infrastructure::Storage::DataStorageService save;
        save.SetInt("tutorial_completed", 1);
        save.SetInt("tutorial_completed_2", 1);
    }
    RegisterGameScenes(*engine);
    engine->world().LoadScene(FirstSceneName());
    if (!LobbyShown(*engine, 2000)) {
        state.SkipWithError("the lobby did not open");
        return finish();
    }
    auto* models = ServicesProvider::GetService<Meta::Models::IModelsService>();
    std::int32_t largest = 0, bricks = -1;
    for (const auto& model : models->GetModelForSelectionVariantA())
        if (const auto* p = model.GetComponent<Meta::Models::ModelParametersComponent>();
            p && p->Data.bricksCount > bricks) {
            bricks = p->Data.bricksCount;
            largest = p->Data.id;
        }
    if (state.range(1) != 0) {
        std::vector<std::int32_t> all;
        for (int i = 0; i < bricks; ++i) all.push_back(i);
        models->SetModelProgress(largest, all);
    }
    models->SetModelSelected(largest);
    ServicesProvider::GetService<Infrastructure::Scenes::IScenesManager>()->LoadScene(
        Infrastructure::Scenes::Scene::Lobby);
    engine->Step();
    if (!LobbyShown(*engine, 2000)) {
        state.SkipWithError("the lobby did not open again");
        return finish();
    }
    auto* preview = engine->world().FindObjectOfType<ModelLobbyPreview>();
    if (!preview || preview->ModelId() != largest || !preview->InstantiatedModel()) {
        state.SkipWithError("the preview does not show the largest model");
        return finish();
    }
    state.counters["bricks"] = bricks;
    for (auto _ : state) engine->Step();
    finish();
}
BENCHMARK(BM_CarouselFrame)
    ->ArgNames({"render", "finished"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1000);

}  // namespace
