#pragma once
// "gallery": a development scene that shows the renderer at work (lit instanced bricks, an outlined
// brick, a see-through brick, soft shadows, sky and fog), framed for a portrait phone screen.

namespace Kestrum::Engine {
class Scene;
}

namespace Kestrum::Gallery {

/// Builds the gallery's objects into `scene`.
void BuildGalleryScene(Engine::Scene& scene);

}  // namespace Kestrum::Gallery
