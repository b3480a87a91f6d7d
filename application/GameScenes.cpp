#include "application/GameScenes.h"

#include "app/gallery/GalleryUi.h"
#include "engine/app/Engine.h"

namespace Kestrum {

void RegisterGameScenes(Engine::Engine& engine) {
    auto& world = engine.world();
    world.RegisterScene("ApplicationStarter", [](Engine::Scene&) {});
    world.RegisterScene("Empty", [](Engine::Scene&) {});
    world.RegisterScene("ui-gallery", [](Engine::Scene&) { BuildGalleryUi(); });
}

std::string FirstSceneName() { return "ApplicationStarter"; }

}  // namespace Kestrum
