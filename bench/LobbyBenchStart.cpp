/*
 * Brings a real engine up into the lobby and takes it down again around a benchmark. Services and
 * the log's console switch are process-wide, so the start clears the provider first, then writes
 * the save, and only then loads the first scene and steps frames. A caller that gets an engine
 * must pass it to Finish; on null the benchmark is already marked as skipped.
 */
#include "LobbyBenchStart.h"

#include <filesystem>

#include "app/scenes/GameScenes.h"
#include "application/scenes/SceneTypes.h"
#include "application/services/ServicesProvider.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "game/tutorial/TutorialService.h"
#include "lobby/mediator/LobbyMediator.h"
#include "persistence/storage/DataStorageService.h"

namespace Kestrum::Bench {

using Infrastructure::Services::ServicesProvider;

std::unique_ptr<Engine::Engine> StartIntoTheLobby(benchmark::State& state, const char* name, bool render,
                                                  const std::function<void()>& prepareSave) {
    Engine::Log::SetConsole(false);
    ServicesProvider::ClearForTests();
    Engine::EngineOptions options;
    options.mode = render ? Engine::RunMode::Offscreen : Engine::RunMode::NoRender;
    options.fps = 60;
    options.dataDir = std::filesystem::temp_directory_path() / name;
    // Without this, a save left by an earlier run under the same name would change the starting
    // state.
    std::filesystem::remove_all(options.dataDir);
    auto engine = std::make_unique<Engine::Engine>(options);
    if (!engine->Initialize() || (render && !Engine::RenderSystem::Instance())) {
        state.SkipWithError("no offscreen GPU");
        return nullptr;
    }
    {
        // Scoped so that this storage service is gone before prepareSave and the start sequence
        // run.
        Infrastructure::Storage::DataStorageService save;
        save.SetInt("tutorial_completed", 1);
        save.SetInt("tutorial_completed_2", 1);
    }
    if (prepareSave) prepareSave();
    RegisterGameScenes(*engine);
    engine->world().LoadScene(FirstSceneName());
    auto* scenes = static_cast<Infrastructure::Scenes::IScenesManager*>(nullptr);
    using ApplicationState::LobbyState::Mediator::LobbyMediator;
    // Bounded, so a start that never reaches the lobby ends after 2,000 frames instead of hanging.
    for (int i = 0; i < 2000; ++i) {
        engine->Step();
        // The provider was emptied above, so the lookup repeats each frame until the manager is
        // registered.
        if (!scenes && ServicesProvider::HasService<Infrastructure::Scenes::IScenesManager>())
            scenes = ServicesProvider::GetService<Infrastructure::Scenes::IScenesManager>();
        if (scenes && scenes->CurrentScene() == Infrastructure::Scenes::Scene::Lobby && LobbyMediator::Instance() &&
            LobbyMediator::Instance()->IsInit())
            break;
    }
    // The loading screen fades away and the screens settle.
    for (int i = 0; i < 120; ++i) engine->Step();
    if (!LobbyMediator::Instance()) {
        state.SkipWithError("the lobby did not open");
        return nullptr;
    }
    return engine;
}

void Finish(std::unique_ptr<Engine::Engine> engine) {
    // Destroyed first, while the services its objects may use are still registered.
    engine.reset();
    Features::Tutorial::TutorialService::SetInstance(nullptr);
    ServicesProvider::ClearForTests();
    Engine::Log::SetConsole(true);
}

}  // namespace Kestrum::Bench
