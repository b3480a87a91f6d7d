#include "application/GameScenes.h"

#include "engine/app/Engine.h"

namespace Kestrum {

void RegisterGameScenes(Engine::Engine& engine) {
    auto& world = engine.world();
    world.RegisterScene("ApplicationStarter", [](Engine::Scene&) {});
    world.RegisterScene("Empty", [](Engine::Scene&) {});
}

std::string FirstSceneName() { return "ApplicationStarter"; }

}  // namespace Kestrum
