#include "app/dev/DevelopmentScenes.h"

#include "app/gallery/GalleryScene.h"
#include "app/gallery/GalleryUi.h"
#include "engine/scene/World.h"

namespace Kestrum {

void RegisterDevelopmentScenes(Engine::World& world) {
    world.RegisterScene("gallery", Gallery::BuildGalleryScene);
    world.RegisterScene("ui-gallery", [](Engine::Scene&) { BuildGalleryUi(); });
}

}  // namespace Kestrum
